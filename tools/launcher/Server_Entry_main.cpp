// qxtime-regsvr: loads one library and calls its self-registration entry
// point, for the launcher, which runs this in a child process so that a
// library that hangs or crashes takes only the child with it.
//   qxtime-regsvr register|unregister <library>
// Exit code 0 when the entry point returned 0; 1 when it returned anything
// else; 2 when the library cannot be loaded; 3 without the entry point.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "register") != 0 && std::strcmp(argv[1], "unregister") != 0)) {
        std::fprintf(stderr, "usage: qxtime-regsvr register|unregister <library>\n");
        return 4;
    }
    const bool unregister = std::strcmp(argv[1], "unregister") == 0;
    void* library = ::dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "qxtime-regsvr: %s\n", ::dlerror());
        return 2;
    }
    // As HRESULT: a 32-bit result, 0 for success.
    using Entry = int (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(library, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    if (!entry) {
        ::dlclose(library);
        return 3;
    }
    const int result = entry();
    ::dlclose(library);
    return result == 0 ? 0 : 1;
}
