// The built game module under the null backend: what its binding entry
// registers, against what it exports, and a code swap after 100 frames.
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "module_support.h"
#include "ostrel/abi.h"
#include "ostrel/null/null_backend.h"
#include "ostrel/runtime/frame_input.h"
#include "ostrel/runtime/literals.h"
#include "ostrel/runtime/module_host.h"
#include "ostrel/runtime/registry.h"
#include "ostrel/runtime/runtime.h"
#include "state_rows_index.h"

namespace {

namespace fs = std::filesystem;
using module_support::bin;

// One data object the module exports. The size is in bytes, and the address points into the loaded
// instance, so it is only good while that instance stays loaded.
struct Symbol {
  std::string name;
  size_t size = 0;
  const char* address = nullptr;
};

// Every global data object the module exports, as nm sees it; C++-mangled
// names and what the toolchain adds are not the game's globals.
std::vector<Symbol> exported_objects(const std::string& path, void* handle) {
  static const std::set<std::string> toolchain = {
      "_edata",   "_end",       "__bss_start", "_fini", "_init", "__dso_handle", "_GLOBAL_OFFSET_TABLE_",
      "_DYNAMIC", "__TMC_END__"};
  std::vector<Symbol> symbols;
  const std::string command = "nm -D --defined-only -S '" + path + "'";
  // If the pipe cannot open, the list comes back empty; the caller's check for more than 10
  // symbols turns that into a failure instead of a loop over nothing that passes.
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return symbols;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char value[64], size[64], type[8], name[900];
    // With -S a sized symbol prints as four words: value, size, type, name. A symbol without a
    // size prints three and is dropped here. Each width is one less than its buffer, leaving room
    // for the terminating zero.
    if (std::sscanf(line, "%63s %63s %7s %899s", value, size, type, name) != 4) continue;
    if (std::strchr("BDRVGSu", type[0]) == nullptr) continue;  // data objects only
    if (std::strncmp(name, "_Z", 2) == 0 || toolchain.count(name) != 0) continue;
    // Names the implementation reserves: sanitizer and runtime bookkeeping.
    if (std::strncmp(name, "__", 2) == 0 || std::strchr(name, '.') != nullptr) continue;
    Symbol symbol;
    symbol.name = name;
    // nm prints sizes in hexadecimal without a prefix, so "00000000000000a0" has to be read in
    // base 16 to give 160.
    symbol.size = std::strtoull(size, nullptr, 16);
    // nm's value is an address within the file, not in memory. dlsym gives the place in the
    // running process, which can be compared with the addresses in the registry.
    symbol.address = static_cast<const char*>(dlsym(handle, name));
    symbols.push_back(symbol);
  }
  ::pclose(pipe);
  return symbols;
}

// The element type each plain global's row gives (a record's fields are
// registered apart, so a record has none).
std::map<std::string, int32_t> declared_types() {
  std::map<std::string, int32_t> types;
  for (const state_rows::Row& row : state_rows::all()) {
    // Records are left out, so a failed lookup in this map means "check coverage only", not
    // "unknown global".
    if (row.type != 0) types[row.name] = row.type;
  }
  return types;
}

// The game's namespace-scope variables in the module, by the name a row would
// give them: every object in its writable data (.data, .bss and their
// thread-local kin), less what the toolchain and the sanitizers add, a
// function's own statics and the literals' registrars (a class template's
// statics, one per literal, which the literal test covers).
std::vector<std::string> namespace_scope_variables(const std::string& path) {
  std::vector<std::string> names;
  // The full symbol table is needed here, not the dynamic one, because hidden and file-local
  // variables must show up as well. A module stripped of that table yields no names, which the
  // caller's minimum count catches.
  std::FILE* pipe = ::popen(("objdump -t '" + path + "'").c_str(), "r");
  if (pipe == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // objdump puts a visibility word between size and name, as in "4010 g O .bss 0004 .hidden x".
    // Removing it leaves the section third from the end in both forms, which the indexing below
    // counts on.
    if (words.size() >= 5 &&
        (words[words.size() - 2] == ".hidden" || words[words.size() - 2] == ".protected")) {
      words.erase(words.end() - 2);
    }
    // Headings and blank lines have fewer words, and the check also keeps the index size() - 4
    // below in range.
    if (words.size() < 4) continue;
    const std::string& section = words[words.size() - 3];
    if (section != ".data" && section != ".bss" && section != ".tdata" && section != ".tbss") continue;
    if (words[words.size() - 4] == "F" || words[words.size() - 4] == "f") continue;
    std::string name = words.back();
    if (name.rfind("_Z", 0) == 0) {
      name = name.substr(0, name.find('.'));  // a link-time optimiser's ".lto_priv.0"
      int status = 0;
      char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
      if (status != 0 || text == nullptr) {
        // The demangler allocates its result with malloc, so free is the matching release, and it
        // accepts null. On failure the mangled name is kept: it matches no row, so the variable is
        // reported instead of dropped unseen.
        std::free(text);
        names.push_back(name);
        continue;
      }
      name = text;
      std::free(text);
      if (name.rfind("guard variable for ", 0) == 0) continue;
      // The suffix "::registrar" is 11 characters long, and the size check keeps the start
      // position from wrapping below zero.
      if (name.rfind("game::Literal<", 0) == 0 && name.size() > 11 &&
          name.compare(name.size() - 11, 11, "::registrar") == 0) {
        continue;
      }
      // The marker is 23 characters long. It has to go before the parenthesis test below, or each
      // variable in an anonymous namespace would be taken for a function's static and skipped.
      for (size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;) name.erase(at, 23);
      if (name.find('(') != std::string::npos) continue;  // a function's own static
      // Rows carry no C++ namespace, so only the last component is compared: "game::view::x"
      // becomes "x". Variables of the same name in two namespaces therefore look alike to the
      // caller.
      const size_t scope = name.rfind("::");
      if (scope != std::string::npos) name = name.substr(scope + 2);
    } else if (name.rfind("__", 0) == 0 || name.find('.') != std::string::npos) {
      continue;  // the toolchain's and the sanitizers' own (__dso_handle, completed.0, __odr_asan.x)
    }
    names.push_back(name);
  }
  ::pclose(pipe);
  return names;
}

// Turns a symbol name into a registry path: each pair of underscores becomes a dot and a single
// one stays, so "game__fields_dirty" gives "game.fields_dirty". At the last character compare sees
// only one character, so it cannot match or run past the end.
std::string dotted(const std::string& symbol) {
  std::string out;
  for (size_t i = 0; i < symbol.size(); ++i) {
    if (symbol.compare(i, 2, "__") == 0) {
      out += '.';
      ++i;
    } else {
      out += symbol[i];
    }
  }
  return out;
}

// Builds the readable path of an entry from the literal table; a field of 0 means the entry has no
// field part. An id without text becomes "?", which the uniqueness test searches for.
std::string path_of(const ostrel::GlobalEntry& entry) {
  const char* table = ostrel::find_literal(entry.id);
  std::string path = table != nullptr ? table : "?";
  if (entry.field != 0) {
    const char* field = ostrel::find_literal(entry.field);
    path += std::string(".") + (field != nullptr ? field : "?");
  }
  return path;
}

class GameModule : public ::testing::Test {
 protected:
  // Each test works on its own copy of the module, so the swap test can replace the file without
  // touching the built one.
  void SetUp() override {
    backend = &ostrel::install_null_backend();
    module = (dir.path / "corvellamont.so").string();
    fs::copy_file(bin("corvellamont.so"), module);
  }
  // Runs before the fixture's members are destroyed, so the module is unloaded before TempDir
  // deletes the folder that holds it.
  void TearDown() override { ostrel::unload_module(); }
  // Loads the fixture's module and keeps what the load wrote to stderr, where refused or replaced
  // registrations are looked for. With copy false the test can find the loaded module again under
  // its own path.
  void load(bool copy) {
    std::string error;
    testing::internal::CaptureStderr();
    const bool loaded = ostrel::load_module(module, {.copy = copy}, error);
    // The capture ends before the assertion, so a failed load does not leave stderr redirected.
    binding_report = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << error;
  }

  module_support::TempDir dir;
  ostrel::NullBackend* backend = nullptr;
  std::string module;
  std::string binding_report;
};

TEST_F(GameModule, EveryRegisteredIdIsUniqueAndNamesItsOwnPath) {
  load(false);
  EXPECT_EQ(ostrel::registry().refused(), 0) << binding_report;
  EXPECT_EQ(binding_report.find("refused"), std::string::npos) << binding_report;
  EXPECT_EQ(binding_report.find("replaced"), std::string::npos) << binding_report;
  EXPECT_EQ(binding_report.find("not its own id"), std::string::npos) << binding_report;
  // With an empty registry the loops below would check nothing and pass.
  ASSERT_FALSE(ostrel::registry().entries().empty());

  std::map<std::string, int> paths;
  std::vector<std::pair<const char*, const ostrel::GlobalEntry*>> by_address;
  for (const ostrel::GlobalEntry& entry : ostrel::registry().entries()) {
    const std::string path = path_of(entry);
    EXPECT_EQ(path.find('?'), std::string::npos) << "no text for 0x" << std::hex << entry.id;
    EXPECT_EQ(++paths[path], 1) << path << " registered under two ids";
    by_address.push_back({static_cast<const char*>(entry.address), &entry});
  }
  // Two ids for one piece of memory would let one write show up under another name.
  std::sort(by_address.begin(), by_address.end());
  for (size_t i = 1; i < by_address.size(); ++i) {
    // Once sorted, comparing neighbours is enough: each entry must end at or before the start of
    // the next. A 4-byte entry at 0x100 allows the next at 0x104 but not at 0x102.
    const auto& [before, a] = by_address[i - 1];
    const auto& [after, b] = by_address[i];
    EXPECT_LE(before + a->byte_size, after) << path_of(*a) << " overlaps " << path_of(*b);
  }
}

TEST_F(GameModule, EveryExportedGlobalIsRegisteredWithItsTypeAndSize) {
  load(false);
  // RTLD_NOLOAD only finds a module that is already in memory, so the addresses belong to the
  // instance that registered its globals, not to a second one. The handle still adds a reference,
  // which the dlclose at the end gives back.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  const std::vector<Symbol> symbols = exported_objects(module, handle);
  ASSERT_GT(symbols.size(), 10u);
  const std::map<std::string, int32_t> types = declared_types();

  std::vector<const ostrel::GlobalEntry*> entries;
  for (const ostrel::GlobalEntry& entry : ostrel::registry().entries()) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->address < b->address; });
  std::set<const ostrel::GlobalEntry*> inside_a_symbol;

  for (const Symbol& symbol : symbols) {
    ASSERT_NE(symbol.address, nullptr) << symbol.name;
    // The registered pieces of this symbol, in address order.
    std::vector<const ostrel::GlobalEntry*> pieces;
    for (const ostrel::GlobalEntry* entry : entries) {
      const char* at = static_cast<const char*>(entry->address);
      // The end is exclusive, so an entry that starts right behind this symbol is left to the next
      // one.
      if (at >= symbol.address && at < symbol.address + symbol.size) pieces.push_back(entry);
    }
    if (pieces.empty()) {
      ADD_FAILURE() << symbol.name << " (" << symbol.size << " bytes) is exported but not registered";
      continue;
    }
    const std::string name = dotted(symbol.name);
    // The cursor marks the end of the bytes covered so far. With pieces of 4 bytes at offset 0, 1
    // byte at 4 and 4 bytes at 8, it stands at 5 when the last one comes; the gap of 3 passes as
    // padding. A missing 4-byte field would leave a gap of 4 and fail.
    const char* cursor = symbol.address;
    for (const ostrel::GlobalEntry* piece : pieces) {
      inside_a_symbol.insert(piece);
      const std::string path = path_of(*piece);
      EXPECT_TRUE(path == name || path.rfind(name + ".", 0) == 0)
          << symbol.name << " is registered as " << path;
      const char* at = static_cast<const char*>(piece->address);
      // Between fields only alignment padding may stay unregistered.
      EXPECT_TRUE(at == cursor || (at > cursor && at - cursor < 4 && (uintptr_t(at) % 4) == 0))
          << symbol.name << ": bytes " << (cursor - symbol.address) << " to " << (at - symbol.address)
          << " are not registered (next: " << path << ")";
      EXPECT_LE(at + piece->byte_size, symbol.address + symbol.size)
          << path << " runs past the end of " << symbol.name;
      cursor = std::max(cursor, at + piece->byte_size);
    }
    // The same limit holds for padding at the end. If a piece ran past the symbol, the difference
    // is negative and becomes huge as size_t, so that fails too.
    EXPECT_LT(size_t(symbol.address + symbol.size - cursor), 4u)
        << symbol.name << ": the last " << (symbol.address + symbol.size - cursor)
        << " bytes are not registered";
    // The map is keyed by the symbol's own spelling, with double underscores, not by the dotted
    // path. A plain global or array must be one entry that spans the whole symbol.
    const auto declared = types.find(symbol.name);
    if (declared != types.end()) {
      ASSERT_EQ(pieces.size(), 1u) << symbol.name;
      EXPECT_EQ(pieces[0]->type, declared->second) << symbol.name << " registered with another type";
      EXPECT_EQ(size_t(pieces[0]->byte_size), symbol.size) << symbol.name;
    }
  }
  // The reverse check: an entry that fell within no symbol's range above points at memory the
  // module does not export.
  for (const ostrel::GlobalEntry* entry : entries) {
    EXPECT_EQ(inside_a_symbol.count(entry), 1u)
        << path_of(*entry) << " is registered but lies in no exported global";
  }
  dlclose(handle);
}

// Each namespace-scope variable of the game is a row of a state table or a
// record of the asset catalogue, so none is declared, defined or registered by
// hand, and none escapes the match reset's lifetimes.
TEST_F(GameModule, EveryNamespaceScopeVariableIsARowOfATable) {
  std::set<std::string> rows;
  // Rows marked as not registered count as well: this test asks only that a variable has a row,
  // not that the registry knows it.
  for (const state_rows::Row& row : state_rows::all()) {
    EXPECT_TRUE(rows.insert(row.name).second) << row.name << " is the name of two rows";
  }
  const std::vector<std::string> variables = namespace_scope_variables(module);
  ASSERT_GT(variables.size(), 100u);
  for (const std::string& name : variables) {
    EXPECT_EQ(rows.count(name), 1u) << name << " is a namespace-scope variable in no state table";
  }
}

// The other direction: nothing but the entry points and the globals crosses,
// no C++ function, no template object, no helper of the game.
TEST_F(GameModule, ExportsNothingButItsEntryPointsAndGlobals) {
  static const std::set<std::string> entry_points = {"ostrel_aot_bind_runtime_globals",
                                                     "ostrel_module_abi_version",
                                                     "main",
                                                     "tick",
                                                     "render",
                                                     "on_code_swap"};
  static const std::set<std::string> toolchain = {"_edata", "_end", "__bss_start", "_fini", "_init"};
  std::FILE* pipe = ::popen(("nm -D --defined-only '" + module + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[1024];
  std::set<std::string> functions;
  std::string stray;  // the first few, and how many in all
  int strays = 0;
  int data_objects = 0;
  const auto add_stray = [&](const char* text) {
    // Only the first ten lines go into the message, while the count keeps running.
    if (strays++ < 10) stray += text;
  };
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char value[64], type[8], name[900];
    if (std::sscanf(line, "%63s %7s %899s", value, type, name) != 3) continue;
    // Names the implementation reserves: sanitizer and runtime bookkeeping.
    if (toolchain.count(name) != 0 || std::strncmp(name, "__", 2) == 0) continue;
    if (std::strchr("TtWwi", type[0]) != nullptr) {
      if (entry_points.count(name) == 0) add_stray(line);
      // Stray functions are recorded too, so the set comparison below works both ways: it fails
      // for an extra function and for a missing entry point.
      functions.insert(name);
    } else if (std::strncmp(name, "_Z", 2) == 0 || std::strchr(name, '.') != nullptr) {
      add_stray(line);  // a C++ object: no registered global has a mangled name
    } else {
      ++data_objects;  // each one checked against the registry above
    }
  }
  ::pclose(pipe);
  EXPECT_EQ(strays, 0) << stray;
  EXPECT_EQ(functions, entry_points);
  EXPECT_GT(data_objects, 10);
}

TEST_F(GameModule, NoSymbolIsSharedWithAnotherInstanceOfTheModule) {
  // A "unique" symbol binds the new instance to the old one's object at a swap.
  std::FILE* pipe = ::popen(("nm -D --defined-only '" + module + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[1024];
  std::string shared;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // The surrounding spaces tie the match to nm's type column, so a "u" inside a name does not
    // count.
    if (std::strstr(line, " u ") != nullptr) shared += line;
  }
  ::pclose(pipe);
  EXPECT_EQ(shared, "");
}

TEST_F(GameModule, MainAnswersZeroUnderTheNullBackend) {
  load(false);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ostrel::call_module_main(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Stops the test here when calls are missing, since the next lines index the first two.
  ASSERT_GE(backend->contract_calls.size(), 2u);
  EXPECT_EQ(backend->contract_calls[0].name, "set_window");
  // Recorded arguments are doubles, so the text is expected as its hash.
  EXPECT_EQ(backend->contract_calls[0].args,
            (std::vector<double>{360, 720, double(ostrel_fnv1a("Corvellamont"))}));
  EXPECT_EQ(backend->contract_calls[1].name, "set_window_mode");
  EXPECT_EQ(backend->contract_calls[1].args, (std::vector<double>{1}));
}

// Copies the bytes of every registered global, keyed by id and field. The explicit length keeps
// zero bytes, and owning the copy lets the values be compared after the swap has moved the globals
// elsewhere.
std::map<std::pair<OstrelId, OstrelId>, std::string> snapshot() {
  std::map<std::pair<OstrelId, OstrelId>, std::string> bytes;
  for (const ostrel::GlobalEntry& entry : ostrel::registry().entries()) {
    bytes[{entry.id, entry.field}] =
        std::string(static_cast<const char*>(entry.address), size_t(entry.byte_size));
  }
  return bytes;
}

TEST_F(GameModule, ACodeSwapAfterAHundredFramesKeepsEveryGlobal) {
  load(true);
  ASSERT_EQ(ostrel::call_module_main(), 0);
  for (int frame = 1; frame <= 100; ++frame) {
    // A fresh input for each frame keeps a press from lingering: the click is set in frame 50
    // alone and the pointer is down in frames 50 to 54.
    ostrel::InputState input;
    input.pointer_count = 1;
    input.window_width = 360;
    input.window_height = 720;
    input.pointer_x = 180;
    input.pointer_y = 400;
    input.pointer_clicked = frame == 50;
    input.pointer_down = frame >= 50 && frame < 55;
    ostrel::fill_input_frame(input);
    ASSERT_EQ(ostrel::call_module_tick(), 0) << frame;
    ostrel::call_module_render();
  }
  const OstrelId dirty = ostrel_fnv1a("game.fields_dirty");
  ASSERT_NE(ostrel::registry().find(dirty, 0), nullptr);
  // Cleared before the snapshot, so the 1 expected after the swap cannot be an old value that was
  // merely carried over.
  ostrel_jit_global_i32_array_store(dirty, 0, 0, 0);
  const auto before = snapshot();
  // The address is read before the swap and later only compared, never followed: a different one
  // shows that the globals now live in a new instance.
  const void* old_host = ostrel::registry().find(ostrel_fnv1a("host_i32"), 0)->address;
  const size_t literals = ostrel::literal_count();

  // The replacement is the same build, so the globals have the same names and shapes, and none may
  // be reported as missing or reshaped.
  module_support::replace_file(bin("corvellamont.so"), module, 1);
  ostrel::SwapReport report;
  std::string error;
  ASSERT_TRUE(ostrel::swap_module(report, error)) << error;
  EXPECT_EQ(report.missing, 0);
  EXPECT_EQ(report.reshaped, 0);
  // The dirty flag is part of this count, although its value is left out of the comparison below.
  EXPECT_EQ(size_t(report.carried), before.size());
  EXPECT_NE(ostrel::registry().find(ostrel_fnv1a("host_i32"), 0)->address, old_host);

  const auto after = snapshot();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [key, bytes] : before) {
    const auto found = after.find(key);
    ASSERT_NE(found, after.end());
    if (key.first == dirty) continue;
    const ostrel::GlobalEntry* entry = ostrel::registry().find(key.first, key.second);
    EXPECT_EQ(found->second, bytes) << path_of(*entry) << " changed across the swap";
  }
  EXPECT_EQ(ostrel_jit_global_i32_load(dirty), 1);
  // The new instance may add texts, but those known before must not be lost.
  EXPECT_GE(ostrel::literal_count(), literals);
  EXPECT_EQ(ostrel::call_module_tick(), 0);
}

}  // namespace
