#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/printing/printing.h"

namespace drawing {
namespace {

class DesignFiles : public FileHooks {
public:
    CircuitRec* OpenDesign(const FilePath& path, OpenOptions options) override {
        return drawing::OpenDesign(path, options);
    }
    CircuitRec* OpenInternalDesign(InternalFileSpec& file, OpenOptions options) override {
        return drawing::OpenInternalDesign(file, options);
    }
    CircuitRec* OpenDesignDialog(OpenOptions options) override {
        return drawing::OpenDesignDialog(options);
    }
    bool CheckDesignFileHeader(const FilePath& path) override {
        return drawing::CheckDesignFileHeader(path);
    }
    bool SaveDesign(CircuitRec& circuit) override { return drawing::SaveDesign(circuit); }
    bool SaveDesignAs(CircuitRec& circuit) override { return drawing::SaveDesignAs(circuit); }
    bool WriteDesign(CircuitRec& design, const FilePath& path, bool fullSave) override {
        return drawing::WriteDesign(design, path, fullSave);
    }
    Owned<InternalFileSpec> WriteInternalDesign(CircuitRec& design, bool fullSave) override {
        return drawing::WriteInternalDesign(design, fullSave);
    }
    bool CloseDesign(CircuitRec& design, bool purgeTypes) override {
        return drawing::CloseDesign(design, purgeTypes);
    }
    void SetCctFilePathDefaults(FilePath& path) override { drawing::SetCctFilePathDefaults(path); }
    bool ConvertDesignTypes(CircuitRec& circuit, bool withProgress) override {
        return drawing::ConvertDesignTypes(circuit, withProgress);
    }
    void CopyPrintSettings(const CircuitRec& from, CircuitRec& to) override {
        drawing::CopyPrintSettings(from, to);
    }
};

}  // namespace

FileHooks& DesignFileHooks() {
    static DesignFiles hooks;
    return hooks;
}

}  // namespace drawing
