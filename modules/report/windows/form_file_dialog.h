// Lets the user pick a form file and read its notes.
#pragma once

#include "framework/windows/win_window.h"
#include "modules/report/run/report_host.h"

namespace report {

class TNlxDlgMain : public WinWindow {
public:
    // The form file follows the user's choice.
    TNlxDlgMain(TskVornModule& module, ReportHost& host, FilePath& formFile)
        : WinWindow(&module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::NoDefaultButton),
          host_(host),
          formFile_(formFile) {}

    // True when the report is to be generated.
    bool DONLXDLG(std::string_view designName);

    void WINCONTROL(int id, const ControlInfo& info) override;
    void WinKey(KeyPress key) override;

private:
    void ShowFormFile();
    void ShowNotes();

    ReportHost& host_;
    FilePath& formFile_;
    bool generate_ = false;
};

}  // namespace report
