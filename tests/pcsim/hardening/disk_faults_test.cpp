// The formatter under disk faults, on a machine with two drives that both
// keep their sectors in an image: a fault in the chosen drive's image or in
// any BIOS step shows its failure text, leaves exactly the tracks formatted
// before it zeroed, never touches the other drive, and never lets the
// completion text appear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physfmt/procedure/program_entry.h"
#include "sim/model/machine.h"

namespace {

// Two small drives of different sizes, each filled with its own old content,
// so that a track written on the wrong drive or at the wrong place shows.
const sim::DiskGeometry FirstGeometry{3, 2, 17};
const sim::DiskGeometry SecondGeometry{4, 2, 17};
constexpr uint8_t FirstOldContent = 0xE5;
constexpr uint8_t SecondOldContent = 0xA5;
constexpr size_t TrackBytes = 17 * 512;

// The 45-character texts of status row 19, blanks included.
const std::string FailedRecalibration = "           FAILED RECALIBRATION              ";
const std::string FailedInitialization = "           FAILED INITIALIZATION             ";
const std::string FailedRezero = "           FAILED REZERO                     ";
const std::string FailedFormat = "           FAILED FORMAT                     ";
const std::string FailedSeekToZero = "           FAILED SEEK TO ZERO               ";
const std::string Completed = "           PHYSICAL FORMAT COMPLETED         ";

// What goes wrong in the chosen drive's image.
struct ImageFault {
    uint64_t writesAllowed = UINT64_MAX;  // later writes fail
    uint64_t capacity = UINT64_MAX;       // nothing beyond it can be written
};

constexpr ImageFault NoImageFault{};
constexpr ImageFault ReadOnly{0, UINT64_MAX};
constexpr ImageFault FullAfterThreeTracks{3, UINT64_MAX};
constexpr ImageFault FullAfterFiveTracks{5, UINT64_MAX};
// Short by half a track: the track that reaches past the end fails whole.
constexpr ImageFault ShortByHalfATrack{UINT64_MAX, 4 * TrackBytes + TrackBytes / 2};

sim::DiskFault BiosFault(uint8_t function, std::optional<uint16_t> cylinder = std::nullopt,
                         std::optional<uint8_t> head = std::nullopt,
                         std::optional<uint32_t> nth = std::nullopt) {
    sim::DiskFault fault;
    fault.function = function;
    fault.cylinder = cylinder;
    fault.head = head;
    fault.nth = nth;
    return fault;
}

struct FaultCase {
    const char* name;
    char driveKey;  // '1' or '2'
    ImageFault imageFault;
    std::vector<sim::DiskFault> biosFaults;
    const std::string* statusText;  // row 19 from column 15
    bool statusInBar;               // the reverse-video bar behind it
    uint32_t tracksFormatted;       // zeroed from the start of the chosen image
    bool imageError;                // the model kept an image I/O error
};

const FaultCase FaultCases[] = {
    {"CompletesOnDrive1", '1', NoImageFault, {}, &Completed, true, 6, false},
    {"CompletesOnDrive2", '2', NoImageFault, {}, &Completed, true, 8, false},
    {"ReadOnlyImage", '2', ReadOnly, {}, &FailedFormat, false, 0, true},
    {"WritesFailMidFormat", '2', FullAfterThreeTracks, {}, &FailedFormat, false, 3, true},
    {"FilesystemFullAfterFiveTracks", '2', FullAfterFiveTracks, {}, &FailedFormat, false, 5, true},
    {"ShortImage", '2', ShortByHalfATrack, {}, &FailedFormat, false, 4, true},
    {"ReadOnlyImageOnDrive1", '1', ReadOnly, {}, &FailedFormat, false, 0, true},
    {"BothRecalibrationsFail",
     '2',
     NoImageFault,
     {BiosFault(0x11)},
     &FailedRecalibration,
     true,
     0,
     false},
    {"FirstRecalibrationFails",
     '2',
     NoImageFault,
     {BiosFault(0x11, {}, {}, 1)},
     &Completed,
     true,
     8,
     false},
    {"InitializationFails",
     '2',
     NoImageFault,
     {BiosFault(0x0C, 640)},
     &FailedInitialization,
     true,
     0,
     false},
    {"RezeroFails", '2', NoImageFault, {BiosFault(0x0C, 0, {}, 1)}, &FailedRezero, true, 0, false},
    {"DriveParametersFail", '2', NoImageFault, {BiosFault(0x08)}, &FailedFormat, false, 0, false},
    {"FirstTrackFails", '2', NoImageFault, {BiosFault(0x05, 0, 0)}, &FailedFormat, false, 0, false},
    {"TrackInTheMiddleFails",
     '2',
     NoImageFault,
     {BiosFault(0x05, 2, 1)},
     &FailedFormat,
     false,
     5,
     false},
    {"LastTrackFails", '2', NoImageFault, {BiosFault(0x05, 3, 1)}, &FailedFormat, false, 7, false},
    // The seek after the format: every track is formatted, and yet no success.
    {"SeekToZeroFails",
     '2',
     NoImageFault,
     {BiosFault(0x0C, 0, {}, 2)},
     &FailedSeekToZero,
     true,
     8,
     false},
};

struct TwoDriveMachine {
    sim::Machine machine;
    sim::MemoryImage* first = nullptr;  // the bytes behind each drive
    sim::MemoryImage* second = nullptr;

    explicit TwoDriveMachine(char chosen, ImageFault fault = NoImageFault) {
        first = Install(FirstGeometry, FirstOldContent, chosen == '1' ? fault : NoImageFault);
        second = Install(SecondGeometry, SecondOldContent, chosen == '2' ? fault : NoImageFault);
    }

    sim::MemoryImage* Install(const sim::DiskGeometry& geometry, uint8_t old, ImageFault fault) {
        auto memory = std::make_unique<sim::MemoryImage>(geometry.Bytes(), old);
        sim::MemoryImage* bytes = memory.get();
        auto failing = std::make_unique<sim::FailingImage>(std::move(memory));
        failing->writesAllowed = fault.writesAllowed;
        failing->capacity = fault.capacity;
        machine.disks.Install(geometry, std::move(failing));
        return bytes;
    }

    std::string Row(int row) const {  // 1-based
        std::string text;
        for (int column = 0; column < sim::TextPage::Columns; ++column)
            text += char(machine.screen.At(row - 1, column).character);
        return text;
    }

    bool ScreenShows(const std::string& text) const {
        for (int row = 1; row <= sim::TextPage::Rows; ++row)
            if (Row(row).find(text) != std::string::npos) return true;
        return false;
    }
};

// Where the image differs from "`zeroed` tracks of zeros, then `old`"; empty
// when it holds exactly that.
std::string ImageDifference(const sim::MemoryImage& image, uint32_t zeroed, uint8_t old) {
    for (size_t offset = 0; offset < image.bytes.size(); ++offset) {
        const uint8_t expected = offset < zeroed * TrackBytes ? 0 : old;
        if (image.bytes[offset] != expected)
            return "byte " + std::to_string(offset) + " (track " +
                   std::to_string(offset / TrackBytes) + ") holds " +
                   std::to_string(image.bytes[offset]) + ", expected " + std::to_string(expected);
    }
    return "";
}

class DiskFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(DiskFaults, ShowTheFailureAndLeaveExactlyTheFormattedTracks) {
    const FaultCase& c = GetParam();
    TwoDriveMachine pc(c.driveKey, c.imageFault);
    pc.machine.disks.faults = c.biosFaults;
    pc.machine.keyboard.Type(sim::Key::Ascii(uint8_t(c.driveKey)));
    pc.machine.keyboard.Type(sim::Key::Ascii('\r'));

    const sim::RunOutcome outcome = sim::RunProgram(pc.machine, physfmt::ProgramEntry);

    EXPECT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    EXPECT_EQ(outcome.returnCode, 0);
    EXPECT_EQ(pc.Row(19).substr(14, 45), *c.statusText);
    EXPECT_EQ(pc.machine.screen.At(18, 14).attribute, c.statusInBar ? 0x70 : 0x07);
    if (c.statusText != &Completed) {
        EXPECT_FALSE(pc.ScreenShows("PHYSICAL FORMAT COMPLETED"));
    }
    EXPECT_EQ(!pc.machine.disks.ioErrors.empty(), c.imageError);

    const bool firstChosen = c.driveKey == '1';
    sim::MemoryImage& chosen = firstChosen ? *pc.first : *pc.second;
    sim::MemoryImage& other = firstChosen ? *pc.second : *pc.first;
    EXPECT_EQ(ImageDifference(chosen, c.tracksFormatted,
                              firstChosen ? FirstOldContent : SecondOldContent),
              "");
    EXPECT_EQ(ImageDifference(other, 0, firstChosen ? SecondOldContent : FirstOldContent), "");

    // Every request went to the chosen drive, and none followed a failed one
    // except the single retry of the recalibration.
    const uint8_t dl = firstChosen ? 0x80 : 0x81;
    const std::vector<sim::DiskRequestRecord>& log = pc.machine.disks.log;
    ASSERT_FALSE(log.empty());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].registers.dl, dl) << "request " << i;
        const bool retryFollows = i == 0 && log[i].registers.ah == 0x11;
        if (log[i].carry && !retryFollows) {
            EXPECT_EQ(i + 1, log.size()) << "request after a failure";
        }
    }
    const bool failed = c.statusText != &Completed;
    EXPECT_EQ(log.back().carry, failed);
}

INSTANTIATE_TEST_SUITE_P(Runs, DiskFaults, testing::ValuesIn(FaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return info.param.name;
                         });

// The break key during each console read the formatter makes: the run ends
// with return code 0 and no disk request at all.
struct BreakCase {
    const char* name;
    std::vector<sim::Key> keysBefore;  // typed before the read that breaks
};

const BreakCase BreakCases[] = {
    {"AtTheDrivePrompt", {}},
    {"AtThePromptAfterAWrongKey", {sim::Key::Ascii('3')}},
    {"AtThePromptAfterAnArrowKey", {sim::Key::Extended(0x48)}},
    {"AtTheConfirmationOfDrive1", {sim::Key::Ascii('1')}},
    {"AtTheConfirmationOfDrive2", {sim::Key::Ascii('2')}},
};

class BreakDuringRead : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakDuringRead, EndsWithCode0AndNoDiskRequest) {
    TwoDriveMachine pc('1');
    for (const sim::Key& key : GetParam().keysBefore) pc.machine.keyboard.Type(key);
    // The break comes only to a read that waits, not to the break check that
    // DOS makes while the prompt is written.
    pc.machine.keyboard.SetSource([](bool wait) -> std::optional<sim::Key> {
        return wait ? std::optional<sim::Key>(sim::Key::Break()) : std::nullopt;
    });

    const sim::RunOutcome outcome = sim::RunProgram(pc.machine, physfmt::ProgramEntry);

    EXPECT_EQ(outcome.end, sim::RunEnd::Break);
    EXPECT_EQ(outcome.returnCode, 0);
    EXPECT_TRUE(pc.machine.disks.log.empty());
    EXPECT_EQ(ImageDifference(*pc.first, 0, FirstOldContent), "");
    EXPECT_EQ(ImageDifference(*pc.second, 0, SecondOldContent), "");
    EXPECT_TRUE(pc.ScreenShows("^C"));
}

INSTANTIATE_TEST_SUITE_P(Reads, BreakDuringRead, testing::ValuesIn(BreakCases),
                         [](const testing::TestParamInfo<BreakCase>& info) {
                             return info.param.name;
                         });

}  // namespace
