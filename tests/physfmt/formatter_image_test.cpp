// What a run leaves in a drive's image: the tracks formatted before the run
// ended are zero-filled, every other byte keeps what it held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pcsim_run.h"
#include "tests/pcsim/run_pcsim.h"

namespace physfmt_test {
namespace {

constexpr int Cylinders = 3;
constexpr int Heads = 2;
constexpr int Sectors = 17;
constexpr size_t TrackBytes = Sectors * 512;
constexpr size_t ImageBytes = Cylinders * Heads * TrackBytes;
constexpr uint8_t OldContent = 0xAA;

struct ImageCase {
    const char* name;
    std::vector<std::string> faults;
    size_t tracksFormatted;  // from the image's start
};

const ImageCase ImageCases[] = {
    {"WholeFormatZeroesEveryTrack", {}, Cylinders* Heads},
    {"FailedTrackStopsTheFormat", {"--fail", "05@1,1"}, 3},
    {"FailedFirstTrackWritesNothing", {"--fail", "05@0,0"}, 0},
    {"FailedRecalibrationWritesNothing", {"--fail", "11"}, 0},
};

class FormatterImage : public testing::TestWithParam<ImageCase> {};

TEST_P(FormatterImage, HoldsZeroedTracksAndOldContentElsewhere) {
    const ImageCase& image = GetParam();
    // The image goes with the scratch folder however the test ends.
    const pcsim_test::Scratch scratch;
    const std::string path = scratch / "drive1.img";
    std::vector<std::string> options{"--geometry1", "3,2,17", "--image1", path};
    options.insert(options.end(), image.faults.begin(), image.faults.end());
    options.insert(options.end(), {"--keys", "1,Enter"});

    for (const std::vector<std::string>& target : FormatterTargets()) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const std::vector<char> old(ImageBytes, static_cast<char>(OldContent));
            out.write(old.data(), static_cast<std::streamsize>(old.size()));
        }
        const PcsimResult result = RunPcsim(options, target);
        ASSERT_EQ(result.status, 0) << result.errors;

        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(bytes.size(), ImageBytes);
        const size_t zeroedEnd = image.tracksFormatted * TrackBytes;
        for (size_t offset = 0; offset < ImageBytes; ++offset) {
            const uint8_t expected = offset < zeroedEnd ? 0x00 : OldContent;
            ASSERT_EQ(bytes[offset], expected)
                << "at byte " << offset << " (track " << offset / TrackBytes << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FormatterImage, testing::ValuesIn(ImageCases),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace physfmt_test
