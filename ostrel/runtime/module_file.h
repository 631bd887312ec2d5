// Whether a file is a whole shared object for this machine, before dlopen maps
// it: the dynamic linker maps segments past the end of a file cut short (an
// interrupted build or copy) and the first touch of them kills the process.
#pragma once

#include <string>

namespace ostrel {

// True for a file whose headers are those of a shared object of this
// machine's kind and whose every segment lies within the file, and every
// section too when it has section headers (a stripped file may have none).
// Otherwise false with the reason. A file that is no ELF object at all is
// left to dlopen, which refuses it without mapping anything.
bool whole_module_file(const std::string& path, std::string& why);

}  // namespace ostrel
