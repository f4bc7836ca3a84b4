// Message boxes and links.
#pragma once

// Modal box (OS_MB_* type) without owner; a text or caption that is not valid UTF-8
// shows as "?". Returns the button pressed (OS_ID*).
int appMessageBox(const char* text, const char* caption, unsigned type);
// OK/Cancel box; the labels are not shown (the system's buttons keep their texts).
// Afterwards the callback (may be null) receives 0 for OK and 1 for Cancel.
using appBoxResultCallback = void (*)(int result);
void appMessageBoxOkCancel(const char* caption, const char* text, const char* firstLabel,
                           const char* secondLabel, appBoxResultCallback callback);
// Opens an http:// or https:// link in the browser (an argument list, never a shell) and
// then minimises the window. Nothing for null, empty or any other text; false then.
bool appOpenUrl(const char* url);
