// Translations: any file as an outing's and a species' trans.txt. Only the
// texts named change, and no text grows beyond what a name holds.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/translations.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(FuzzProgramFolder() + "/outings/O");
        std::filesystem::create_directories(FuzzProgramFolder() + "/fish/F");
        return true;
    }();
    (void)made;
    WriteFuzzInput("outings/O/trans.txt", data, size);
    WriteFuzzInput("fish/F/trans.txt", data, size);

    std::string name = "name", desc1 = "desc1", desc2 = "desc2";
    FUZZ_CHECK(applyOutingTranslation("O", name, desc1, desc2));
    FUZZ_CHECK(name.size() <= kMaxTranslatedText && desc1.size() <= kMaxTranslatedText &&
               desc2.size() <= kMaxTranslatedText);

    std::string species = "species";
    FUZZ_CHECK(applySpeciesTranslation("F", species));
    FUZZ_CHECK(species.size() <= kMaxTranslatedText);
    // The species reads NAME from the same file: both names took its last
    // NAME line, or neither changed.
    FUZZ_CHECK(species == name || (species == "species" && name == "name"));
    return 0;
}
