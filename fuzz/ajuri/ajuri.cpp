// The fuzz targets' entry where libFuzzer is not linked (every build but the
// fuzzing one): each file named, or each file of each folder named, is fed
// once to LLVMFuzzerTestOneInput, in name order. A target that aborts on a
// seed ends this program with it, and the test that runs it fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko);
// Defined by the targets that set something up once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool aja(const std::filesystem::path& polku)
{
    std::ifstream tiedosto(polku, std::ios::binary);
    if (!tiedosto) {
        std::fprintf(stderr, "ei voi lukea: %s\n", polku.c_str());
        return false;
    }
    const std::vector<char> sisältö{std::istreambuf_iterator<char>(tiedosto), std::istreambuf_iterator<char>()};
    std::printf("%s (%zu tavua)\n", polku.c_str(), sisältö.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(sisältö.data()), sisältö.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> tiedostot;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path polku(argv[i]);
        std::error_code virhe;
        if (std::filesystem::is_directory(polku, virhe)) {
            for (const auto& osa : std::filesystem::directory_iterator(polku, virhe))
                if (osa.is_regular_file())
                    tiedostot.push_back(osa.path());
        } else {
            tiedostot.push_back(polku);
        }
    }
    std::sort(tiedostot.begin(), tiedostot.end());
    // No seed at all is a mistake in the test, not a pass.
    if (tiedostot.empty()) {
        std::fprintf(stderr, "ei siemeniä\n");
        return 1;
    }
    for (const std::filesystem::path& polku : tiedostot)
        if (!aja(polku))
            return 1;
    std::printf("%zu siementä ajettu\n", tiedostot.size());
    return 0;
}
