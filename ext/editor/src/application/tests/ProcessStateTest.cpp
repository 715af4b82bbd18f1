// The state of the process exists once: the code of a shared layer (the
// engine with its registries and pools, and every other layer the shared
// libraries use) is defined in that layer alone, and in no other binary the
// program loads, its executable among them.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> paths(const std::string& joined) {
    std::vector<std::string> list;
    std::istringstream in(joined);
    for (std::string path; std::getline(in, path, ':');)
        if (!path.empty())
            list.push_back(path);
    return list;
}

struct Symbol {
    char type;
    std::string name;
};

// Every symbol that `binary` defines, local ones too: a layer linked into a
// library whose own symbols are hidden shows there as local.
std::vector<Symbol> definedSymbols(const std::string& binary) {
    const std::string command = std::string(KORVEL_NM) + " --defined-only '" + binary + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    std::vector<Symbol> symbols;
    if (!out)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, out.get())) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && type.size() == 1)
            symbols.push_back({type[0], name});
    }
    return symbols;
}

// What a layer's own source files define: its functions and variables of
// external linkage that are not weak (a header's inline code and templates
// are weak, and made in every user), and the static variables of those
// functions. Names of file scope (an unnamed namespace, a static) are left
// out, as unrelated files may give the same.
std::set<std::string> ownDefinitions(const std::vector<Symbol>& symbols) {
    std::set<std::string> own;
    for (const Symbol& s : symbols) {
        if (s.name.rfind("_Z", 0) != 0 || s.name.rfind("_ZL", 0) == 0 || s.name.find("_GLOBAL__N_") != std::string::npos)
            continue;
        const bool strong = s.type == 'T' || s.type == 'D' || s.type == 'B' || s.type == 'R';
        const bool functionStatic = s.name.rfind("_ZZ", 0) == 0 && (s.type == 'b' || s.type == 'd');
        if (strong || functionStatic)
            own.insert(s.name);
    }
    return own;
}

std::string demangled(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(text.get()) : name;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

TEST(ProcessStateTest, TheEngineDefinesItsRegistriesAndPools) {
    std::string engine;
    for (const std::string& layer : paths(KORVEL_SHARED_LAYERS))
        if (fileName(layer) == "libengine.so")
            engine = layer;
    ASSERT_FALSE(engine.empty()) << "the engine is no shared library of the build";
    const std::set<std::string> own = ownDefinitions(definedSymbols(engine));
    for (const char* instance : {"Korvel::FF::DecoderSessions::Instance()", "Korvel::Core::UnreadableFiles::Instance()",
                                 "Korvel::FF::SourceCache::Instance()", "Korvel::Core::CoreManager::Instance()",
                                 "Korvel::WaitedOnThread::IsCurrent()"}) {
        bool found = false;
        for (const std::string& name : own)
            found = found || demangled(name) == instance;
        EXPECT_TRUE(found) << instance << " is not defined in " << engine;
    }
}

TEST(ProcessStateTest, NoOtherBinaryOfTheProcessDefinesALayersCode) {
    const std::vector<std::string> layers = paths(KORVEL_SHARED_LAYERS);
    const std::vector<std::string> binaries = paths(KORVEL_PROCESS_BINARIES);
    ASSERT_FALSE(layers.empty());
    ASSERT_FALSE(binaries.empty());
    std::map<std::string, std::vector<Symbol>> read;
    for (const std::string& binary : binaries) {
        read[binary] = definedSymbols(binary);
        ASSERT_FALSE(read[binary].empty()) << binary << " has no symbols to read";
    }
    for (const std::string& layer : layers) {
        const std::set<std::string> own = ownDefinitions(read.count(layer) ? read[layer] : definedSymbols(layer));
        ASSERT_FALSE(own.empty()) << layer << " defines nothing";
        for (const std::string& binary : binaries) {
            if (binary == layer)
                continue;
            std::vector<std::string> copies;
            for (const Symbol& s : read[binary])
                if (own.count(s.name))
                    copies.push_back(demangled(s.name));
            std::string some;
            for (std::size_t k = 0; k < copies.size() && k < 5; ++k)
                some += "\n  " + copies[k];
            EXPECT_TRUE(copies.empty()) << fileName(binary) << " defines " << copies.size() << " of "
                                        << fileName(layer) << "'s symbols, among them:" << some;
        }
    }
}

}  // namespace
