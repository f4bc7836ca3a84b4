// The file cache: one gINI per name (ASCII case ignored) for the whole run.
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"

#include <memory>

namespace {

// The map is built on the first call, so code that runs during static initialisation can already
// use the cache.
iniNameMap<std::unique_ptr<gINI>>& cache()
{
    static iniNameMap<std::unique_ptr<gINI>> files;
    return files;
}

iniNameMap<bool>& userFiles()
{
    static iniNameMap<bool> names;
    return names;
}

} // namespace

// Creates the entry on a miss, so the result is not null, and a null name shares the entry of "".
gINI* iniGetFile(const char* file)
{
    const char* name = file ? file : "";
    auto& files = cache();
    const auto it = files.find(std::string_view(name));
    if (it != files.end())
        return it->second.get();
    auto ini = std::make_unique<gINI>(name);
    gINI* loaded = ini.get();
    // Applies a mark made before the file was loaded; iniMarkUserFile itself handles a file that
    // is already cached.
    if (userFiles().count(std::string_view(name)))
        loaded->SetUserFile();
    files.emplace(name, std::move(ini));
    return loaded;
}

gINI* iniFindFile(const char* file)
{
    auto& files = cache();
    const auto it = files.find(std::string_view(file ? file : ""));
    return it == files.end() ? nullptr : it->second.get();
}

// Looks the file up without loading it, so a file that is not in the cache gives 0.
int iniSave(const char* file)
{
    gINI* ini = iniFindFile(file);
    return ini ? iniWriteFile(ini) : 0;
}

int iniWriteFile(gINI* ini)
{
    return ini ? ini->Save(true) : 0;
}

// Destroys the gINI objects, so pointers from iniGetFile or iniFindFile must not be used
// afterwards. The user-file names stay and apply again on the next load.
void iniFreeAll()
{
    cache().clear();
}

void iniMarkUserFile(const char* file)
{
    const char* name = file ? file : "";
    userFiles().emplace(name, true);
    if (gINI* ini = iniFindFile(name))
        ini->SetUserFile();
}
