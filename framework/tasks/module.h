// The contract between the core library and a plug-in module. Each module file defines TSKVORNMAIN,
// which makes the file's one object of a class derived from TskVornModule.
//
// A module sees: the four start-up phases, each after all modules have had the one before; the
// files of the command line; TSKWAKEUP if it asked for it; whatever happens while the program runs;
// TSKQUITDO; its destructor. After a failed phase it sees only its destructor.
//
// The file is opened in the background while the main window comes up, so the initializers of
// its objects of static storage run on another thread, before TSKVORNMAIN and at the same time as
// the core's own work: they may compute, but must not reach the core, the toolkit or the settings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/windows/keys.h"

class FilePath;
class ResourceImage;

namespace platform {
class Library;
}

// A loaded module file.
using TskModuleHandle = platform::Library*;

// The commands of the core's File menu that TSKMENUHIT brings to the module "Drawing".
inline constexpr int kTskCmdNewDesign = 1102;
inline constexpr int kTskCmdOpenDesign = 1103;

struct TskModuleOptions {
    bool awaken = false;      // gets TSKWAKEUP at the end of start-up
    bool userVisible = true;  // is listed in the Tools menu
};

class TskVornModule {
public:
    // Joins the module list at its end. Modules find each other by `name`.
    TskVornModule(std::string_view name, TskModuleOptions options);
    virtual ~TskVornModule();
    TskVornModule(const TskVornModule&) = delete;
    TskVornModule& operator=(const TskVornModule&) = delete;

    // The start-up phases. The result is ANDed into the started flag: 1 is success, and so is any
    // odd value; 0, 2 and any other even value are failure.
    virtual int TSKINIT1();
    virtual int TSKINIT2();
    virtual int TSKINIT3();
    virtual int TSKINIT4();
    // A file was named on a command line or dropped on the program. Every module is offered it,
    // and answers whether it was one of its own, whether or not it could be opened. The user is
    // told of a file that no module takes.
    virtual bool TSKINITFILE(const FilePath& file);
    // The focus left, or came to, the document windows of this module.
    virtual void TSKVORNSUSPEND();
    virtual void TSKVORNRESUME();
    // The whole application was deactivated, or activated again.
    virtual void TSKSUSPEND();
    virtual void TSKRESUME();
    // False refuses to quit.
    virtual bool TskQuitRequest();
    // The program ends; all modules are still loaded.
    virtual void TSKQUITDO();
    // The module is asked to show itself.
    virtual void TSKWAKEUP();
    // True if the module has reported its pending error itself.
    virtual bool TSKERRHANDLER();
    // `file` is the recent design that the user picked, or null.
    virtual void TSKMENUHIT(int id, KeyModifiers modifiers, const FilePath* file);
    // Puts the file into the File menu's list of recent designs.
    void TSKMENUMRU(const FilePath& file);

    const std::string& TSKVORNNAME() const { return name_; }
    bool TSKINITSUCCESSFUL() const { return initSuccessful_; }
    bool TSKUSERVISIBLE() const { return options_.userVisible; }
    bool TSKAWAKEN() const { return options_.awaken; }

    // Set by the module manager.
    void TskInitSuccessfulSet(bool successful) { initSuccessful_ = successful; }
    TskModuleHandle TSKHANDLEGET() const { return handle_; }
    void TSKHANDLESET(TskModuleHandle handle) { handle_ = handle; }
    ResourceImage* TSKRESOURCESGET() const { return resources_; }
    void TSKRESOURCESSET(ResourceImage* image) { resources_ = image; }

private:
    std::string name_;
    TskModuleOptions options_;
    bool initSuccessful_ = false;
    TskModuleHandle handle_ = nullptr;
    ResourceImage* resources_ = nullptr;
};

enum class ETSKVORNMODULE { Connected, Refused };

// The entry point of a module file: stores the module's object and answers Connected. A function
// with another signature does not get this exported name, so it is not taken for the entry point.
[[gnu::visibility("default")]] void TSKVORNMAIN(
    ETSKVORNMODULE& status, std::unique_ptr<TskVornModule>& module) asm("TSKVORNMAIN");
