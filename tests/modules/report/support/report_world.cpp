/*
 * Runs a report on the test design and gives back the text of the first file it made. Each Report
 * builds a new ReportRun and passes it to Finish, which clears the host's records, runs the form
 * and reads the file back. Writing and reading go through the same mapping of paths into the
 * scratch folder, so a file is found again under the path the form gave.
 */
#include "tests/modules/report/support/report_world.h"

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/drawing_queries.h"

namespace report {
namespace {

// Drops the folders and keeps the file name: both a/out.txt and b/out.txt become _out.txt, so they
// share one file.
std::string Confined(const ScratchFolder& folder, const FilePath& path) {
    return folder / ("_" + path.FILEFULLNAMEGET());
}

}  // namespace

std::unique_ptr<platform::FileReplacement> ScratchHost::CreateReportFile(const FilePath& path) {
    auto file =
        std::make_unique<platform::FileReplacement>(Confined(folder, path), EFILEMODE::Text);
    if (!*file) return nullptr;
    // Recorded only once the file has opened, so a run whose file could not be made gives an empty
    // text.
    created.push_back(path);
    return file;
}

std::optional<std::string> ScratchHost::ReadForm(const FilePath& path) {
    return platform::ReadWholeFile(Confined(folder, path), EFILEMODE::Text);
}

std::string ReportWorld::Finish(ReportRun& run, std::string form) {
    // One test may run several reports, so the last one's records go first; closedDesigns is left
    // to add up.
    host.created.clear();
    host.alerts.clear();
    paths_ = {};
    problems = run.Run(std::move(form));
    return host.created.empty() ? "" : host.ReadForm(host.created.front()).value_or("");
}

std::string ReportWorld::Report(std::string form) {
    ReportRun run(host, paths_, *design);
    return Finish(run, std::move(form));
}

std::string ReportWorld::Report(std::string form, CircuitRec& circuit) {
    ReportRun run(host, paths_, circuit);
    return Finish(run, std::move(form));
}

std::string ReportWorld::Report(const GeneratorChoice& choice) {
    ReportRun run(host, paths_, *design);
    // The built-in form is prepared from the run's own context, so the run must exist first.
    return Finish(run, PrepareBuiltInForm(choice, run.Context()));
}

DeviceRec& ReportWorld::Add(DevTypeRec& type, std::string_view name, LPNT position,
                            std::initializer_list<std::string_view> pinNumbers) {
    DeviceRec& device = Place(type, position);
    if (!name.empty()) SxmSetInfo(&device, info::kName, name);
    int pin = 0;
    for (const std::string_view number : pinNumbers) {
        // Numbers go to the pins in order from pin 1.
        SxmSetInfo(device.Pin(++pin), info::kPinNumber, std::string(number));
    }
    return device;
}

void ReportWorld::DrawSample() {
    SxmSetCctName(*design, "Sample.cct");
    DevTypeRec& gate = MakeType("7400", Function::Nand, {{"A"}, {"B"}, {"Y", PinType::Output}});
    // Placed as U10, U2, U1, so the order of placing differs from a sorted one.
    DeviceRec& u10 = Add(gate, "U10", {0, 0});
    DeviceRec& u2 = Add(gate, "U2", {0, 1400});
    DeviceRec& u1 = Add(gate, "U1", {0, 2800});
    DeviceRec& point =
        Add(MakeType("Point", Function::Symbol, {{"P", PinType::Output}}), "TP1", {1400, 1400});
    SxmSetSigName(&Wire(u2, 3, u1, 1), "NET1", {.show = true});
    Wire(u10, 3, u2, 1);
    SxmSetSigName(&Wire(point, 1, u1, 2), "C", {.show = true});
    SxmAttrSetObjValueByName(u1, "Value", "fast one");
    Idle();
}

}  // namespace report
