// C-style file functions over the file manager (cFileManager.h).
#pragma once

class cFileBase;

bool fileExists(const char* name);                          // resolved, then Exists
cFileBase* fileOpen(const char* name, int mode);            // 1 read, 2 write, other read+write
int fileRead(cFileBase* file, void* buffer, int count);     // bytes read; 0 for null
int fileWrite(cFileBase* file, const void* buffer, int count);  // bytes written; 0 for null
int fileSize(cFileBase* file);                              // 0 for null
// Whole file into a new memAlloc buffer (free with memFree); its size, 0 when missing,
// empty or unreadable (buffer untouched).
int fileReadAll(const char* name, void** buffer);
int fileClose(cFileBase* file);                             // closes and destroys; returns 1
bool fileSync(cFileBase* file);                             // cFileBase::Sync; false for null
bool fileReplace(const char* from, const char* to);         // cFileManager::Replace
bool fileDelete(const char* path);                          // cFileManager::Delete
