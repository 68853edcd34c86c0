// For tests that link several modules' objects into one program: these take the place of the client
// library's, which look in the modules' files.
#include <dlfcn.h>

#include <string>

#include "modules/clients/late_binding.h"

bool ModuleLink::Available() const {
    const std::string name = displayName_;
    return (name == "Drawing" && Bind("SxmNewDesign")) ||
           (name == "Simulator" && Bind("EvlSetSpeed"));
}

void* ModuleLink::Bind(const char* function) const {
    return dlsym(RTLD_DEFAULT, (std::string("_") + function).c_str());
}
