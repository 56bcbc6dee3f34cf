// The machine options: how many fixed disks, their geometries and images,
// and the requests made to fail. The default machine has one disk of
// 615 x 4 x 17 in memory, so nothing of the user's is touched.
#include <cstdio>
#include <memory>
#include <optional>

#include "pcsim/features.h"
#include "pcsim/option_values.h"

namespace pcsim {
namespace {

struct MachineSettings {
    std::optional<uint32_t> drives;
    sim::DiskGeometry geometry[2];
    bool geometryGiven[2] = {false, false};
    std::string image[2];
    std::vector<sim::DiskFault> faults;
    std::vector<std::string> createdImages;  // by this run, not the user's
};

uint32_t DrivesOf(const MachineSettings& s) {
    const bool second = s.geometryGiven[1] || !s.image[1].empty();
    return s.drives.value_or(second ? 2 : 1);
}

std::string GeometryText(const sim::DiskGeometry& g) {
    return std::to_string(g.cylinders) + "," + std::to_string(g.heads) + "," +
           std::to_string(g.sectors);
}

// A fault at a place no installed drive has would never fire: a format
// (05h) reaches only the drive's own cylinders and heads, a seek (0Ch) any
// cylinder the BIOS can name but only the drive's heads. Other requests
// carry no place of the disk's.
std::string CheckFaultPlaces(const MachineSettings& s, uint32_t drives) {
    for (const sim::DiskFault& fault : s.faults) {
        const bool format = fault.function == 0x05, seek = fault.function == 0x0C;
        if (!fault.cylinder || (!format && !seek) || (seek && !fault.head)) continue;
        bool reachable = false;
        std::string geometries;
        for (uint32_t d = 0; d < drives; ++d) {
            const sim::DiskGeometry& g = s.geometry[d];
            reachable = reachable || ((seek || *fault.cylinder < g.cylinders) &&
                                      (!fault.head || *fault.head < g.heads));
            geometries += std::string(geometries.empty() ? "" : ", ") + "drive " +
                          std::to_string(d + 1) + " is " + GeometryText(g);
        }
        if (reachable) continue;
        std::string place = seek ? "" : "cylinder " + std::to_string(*fault.cylinder);
        if (fault.head)
            place += std::string(seek ? "" : " ") + "head " + std::to_string(*fault.head);
        if (drives == 0) return "--fail: " + place + ": no fixed disk is installed";
        return "--fail: no installed drive has " + place + " (" + geometries +
               " as C,H,S; cylinders and heads count from 0)";
    }
    return {};
}

StepResult Check(const MachineSettings& s, Session& session) {
    const uint32_t drives = DrivesOf(s);
    for (int d = int(drives); d < 2; ++d) {
        std::string n = std::to_string(d + 1);
        if (s.geometryGiven[d] || !s.image[d].empty())
            return StepResult::Usage("--geometry" + n + " and --image" + n + " need --drives " + n +
                                     " or more");
    }
    const std::string fault = CheckFaultPlaces(s, drives);
    if (!fault.empty()) return StepResult::Usage(fault);
    for (uint32_t d = 0; d < drives; ++d)
        if (!s.image[d].empty())
            session.files.push_back(
                {"--image" + std::to_string(d + 1), s.image[d], FileUse::Image});
    return StepResult::Ok();
}

StepResult Prepare(MachineSettings& s, Session& session) {
    const uint32_t drives = DrivesOf(s);
    sim::FixedDisks& disks = session.machine.disks;
    for (uint32_t d = 0; d < drives; ++d) {
        std::unique_ptr<sim::DiskImage> image;
        if (!s.image[d].empty()) {
            std::string error;
            bool created = false;
            image = sim::OpenImageFile(s.image[d], s.geometry[d].Bytes(), error, &created);
            if (!image) return StepResult::Fault("image refused: " + error);
            if (created) s.createdImages.push_back(s.image[d]);
        }
        disks.Install(s.geometry[d], std::move(image));
    }
    disks.faults = s.faults;
    return StepResult::Ok();
}

}  // namespace

Feature MachineFeature() {
    auto s = std::make_shared<MachineSettings>();
    Feature f;
    f.title = "Machine";
    f.options = {
        DecimalOption(
            "--drives", "N",
            "fixed disks installed: 0, 1 or 2 (default 1, or 2 with --geometry2 or --image2)", 0, 2,
            [s](uint32_t n) { s->drives = n; }),
    };
    const char* const kDriveHelp[2][2] = {
        {"geometry of the first disk: cylinders 1-1024, heads 1-16, sectors per track 0-63 "
         "(default 615,4,17)",
         "raw image of the first disk (cylinder by cylinder, head by head, 512-byte sectors); "
         "created at the "
         "geometry's size when absent (removed again when the run is refused before the program "
         "starts), "
         "refused when its size differs, when it is not a regular file or when "
         "it cannot be opened for writing"},
        {"geometry of the second disk (default 615,4,17)", "raw image of the second disk"},
    };
    for (int d = 0; d < 2; ++d) {
        const char* geometry = d == 0 ? "--geometry1" : "--geometry2";
        const char* image = d == 0 ? "--image1" : "--image2";
        f.options.push_back({geometry, "C,H,S", kDriveHelp[d][0], [s, d](std::string_view v) {
                                 std::string e = ParseGeometry(v, s->geometry[d]);
                                 if (e.empty()) s->geometryGiven[d] = true;
                                 return e;
                             }});
        f.options.push_back(FileNameOption(image, "PATH", kDriveHelp[d][1],
                                           [s, d](std::string_view v) { s->image[d] = v; }));
    }
    f.options.push_back({"--fail", "FN[@CYL[,HEAD]][#N]",
                         "make fixed-disk requests of function FN (hex: 05, 08, 0C, 11) fail with "
                         "the carry set; only at "
                         "that cylinder (and head) when given (decimal); with #N only the Nth "
                         "matching request; repeatable",
                         [s](std::string_view v) {
                             sim::DiskFault fault;
                             std::string e = ParseFault(v, fault);
                             if (e.empty()) s->faults.push_back(fault);
                             return e;
                         },
                         true});
    f.check = [s](Session& session) {
        return Check(*s, session);
    };
    f.prepare = [s](Session& session) {
        return Prepare(*s, session);
    };
    f.abandon = [s](Session&) {
        // A run refused before the program started wrote nothing into the images it made.
        for (const std::string& path : s->createdImages) std::remove(path.c_str());
    };
    f.finish = [s](Session& session, const sim::RunOutcome&) {
        std::string errors;
        for (const std::string& e : session.machine.disks.ioErrors)
            errors += "image I/O error: " + e + "\n";
        if (!session.machine.disks.FlushImages(errors) || !errors.empty()) {
            if (!errors.empty() && errors.back() == '\n') errors.pop_back();
            return StepResult::Fault(errors);
        }
        return StepResult::Ok();
    };
    return f;
}

}  // namespace pcsim
