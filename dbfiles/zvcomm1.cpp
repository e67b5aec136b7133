// LoadCFGdata, SaveCFGdata and BuildCFGdata. The bytes are cfgformat's business; this file
// moves them between the disk, the settings and the player's screen.
#include "dbfiles/zvcomm1.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "comm/ansi.h"
#include "db/settings.h"
#include "dbfiles/fatal.h"
#include "gui/terminal.h"
#include "platform/clock.h"
#include "platform/diskfile.h"
#include "platform/process.h"

// Carries the configuration between disk and settings by way of a CfgImage, and starts the setup
// program from this program's own folder. Loading fills an image from the current settings, parses
// the file over it and copies it back; saving fills an image and writes its serialised form.
// ExampleFile, set by a load, decides whether a later save writes anything.
void CfgFromSettings(CfgImage* c) {
  c->Version = Version;
  c->AnsiOn = AnsiOn;
  c->InstructionsOn = InstructionsOn;
  c->AutoSaveOn = AutoSaveOn;
  c->Port = Port;
  c->CrossDisplayOn = CrossDisplayOn;
  c->CFGTime = CFGTime;
  c->EnterBaudOn = EnterBaudOn;
  c->Irq = Irq;
  c->BugleNumber = BugleNumber;
  c->BugleOn = BugleOn;
  c->CaptureOn = CaptureOn;
  c->ClickOn = ClickOn;
  c->AdvancedOn = AdvancedOn;
  c->ScrollLength = ScrollLength;
  c->CommLength = CommLength;
  c->SaveCfgOtherOn = SaveCfgOtherOn;
  c->SlashChar = SlashChar;
  for (int k = 0; k < MaxDataFiles; k++) {
    // Names longer than a slot of the file are cut there.
    size_t n = strnlen(FileNames[k], CfgNameWidth);
    memcpy(c->FileNames[k], FileNames[k], n);
    c->FileNames[k][n] = 0;
    c->BaudRates[k] = BaudRates[k];
  }
  for (int l = 0; l < CfgNoteLines; l++) memcpy(c->Notes[l], ConfigNotes + l * 81, 80);
}

// The mirror of CfgFromSettings: a setting must appear in both, or it is lost on either loading or
// saving.
void CfgToSettings(const CfgImage& c) {
  Version = c.Version;
  AnsiOn = c.AnsiOn;
  InstructionsOn = c.InstructionsOn;
  AutoSaveOn = c.AutoSaveOn;
  Port = c.Port;
  CrossDisplayOn = c.CrossDisplayOn;
  CFGTime = c.CFGTime;
  EnterBaudOn = c.EnterBaudOn;
  Irq = c.Irq;
  BugleNumber = c.BugleNumber;
  BugleOn = c.BugleOn;
  CaptureOn = c.CaptureOn;
  ClickOn = c.ClickOn;
  AdvancedOn = c.AdvancedOn;
  ScrollLength = c.ScrollLength;
  CommLength = c.CommLength;
  SaveCfgOtherOn = c.SaveCfgOtherOn;
  SlashChar = c.SlashChar;
  for (int k = 0; k < MaxDataFiles; k++) {
    // Clears the whole slot first, so nothing of a longer earlier name remains behind the
    // CfgNameWidth + 1 bytes copied next.
    memset(FileNames[k], 0, sizeof FileNames[k]);
    memcpy(FileNames[k], c.FileNames[k], CfgNameWidth + 1);
    BaudRates[k] = c.BaudRates[k];
  }
  for (int l = 0; l < CfgNoteLines; l++) memcpy(ConfigNotes + l * 81, c.Notes[l], 80);
}

namespace {

[[noreturn]] void CfgFatal(const std::string& message) {
  Printf(message.c_str());
  ExitAfterKey(1, message);
}

// Leaves no data files and blank notes, with CFGTime set to now; the other settings keep their
// values.
void NoConfiguration() {
  for (int k = 0; k < MaxDataFiles; k++) {
    FileNames[k][0] = 0;
    BaudRates[k] = 0;
  }
  for (int l = 0; l < CfgNoteLines; l++) {
    memset(ConfigNotes + l * 81, ' ', 80);
    ConfigNotes[l * 81 + 80] = 0;
  }
  CFGTime = static_cast<int32_t>(ClockTime());
}

}  // namespace

// Returns 1 when a configuration was loaded and 0 when none was found. Only Kinds 2 may fall back
// on the example file; a file that is unreadable or damaged ends the program.
int LoadCFGdata(int Kinds) {
  std::string name = CfgFileName;
  std::string bytes, reason;
  FileReadResult got = FileReadAll(name, CfgMaxBytes, &bytes, &reason);
  if (got == FileReadResult::Missing && Kinds == 2) {
    name = CfgExampleName;
    got = FileReadAll(name, CfgMaxBytes, &bytes, &reason);
  }
  if (got == FileReadResult::Failed) {
    CfgFatal("\nConfiguration file " + name + " cannot be read: " + reason +
             ".  Press any key to exit.\n");
  }
  if (got == FileReadResult::Missing) {
    NoConfiguration();
    return 0;
  }

  CfgImage image;
  // The image starts from the current settings, so a field the parser does not set keeps its
  // present value.
  CfgFromSettings(&image);
  CfgError err;
  if (!CfgParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &err)) {
    if (err.fault == CfgFault::Newer) {
      CfgFatal(
          "\nConfiguration file has been converted to newer release. Press any key to exit.\n");
    }
    CfgFatal("\nConfiguration file " + name + " is damaged: " + err.what +
             ".  Press any key to exit.\n");
  }
  CfgToSettings(image);
  if (CommLength == 0) CommLength = 64000;
  // Without a configuration file of the player's own, what was loaded is the example, and
  // SaveCFGdata will then write nothing.
  ExampleFile = FileExists(CfgFileName) ? 0 : 1;
  return 1;
}

int SaveCFGdata(std::string* failure) {
  // Skipping the save for the example counts as success.
  if (ExampleFile == 1) return 1;
  CfgImage image;
  CfgFromSettings(&image);
  std::string reason;
  if (FileSaveAtomic(CfgFileName, CfgSerialise(image), &reason)) return 1;
  const std::string message =
      std::string("\nUnable to save configuration file ") + CfgFileName + ": " + reason + "\n";
  AnsiPrint("1;31m");
  Printff("%s", message.c_str());
  AnsiPrint("0m");
  // failure may be null; the message has been shown on the screen either way.
  if (failure) *failure = message;
  return 0;
}

// Splits at the last slash: "/a/b" gives "/a" and "b", "/b" gives "/" and "b", and "b" gives "."
// and "b". A null path counts as empty.
void SplitProgramPath(const char* path, std::string* dir, std::string* name) {
  std::string p = path ? path : "";
  size_t slash = p.rfind('/');
  *dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  *name = slash == std::string::npos ? p : p.substr(slash + 1);
}

// argv0 is used only when the system gives no path for the running program.
void SelfProgramPath(const char* argv0, std::string* dir, std::string* name) {
  const std::string self = ProcessSelfPath();
  SplitProgramPath(self.empty() ? argv0 : self.c_str(), dir, name);
}

std::string SiblingProgramPath(const char* argv0, const char* Name) {
  std::string dir, ignored;
  SelfProgramPath(argv0, &dir, &ignored);
  // The root folder is dropped before the slash is added, giving "/zvhsetup" and not "//zvhsetup".
  return (dir == "/" ? "" : dir) + "/" + Name;
}

void BuildCFGdata(const char* ArgList) {
  // The setup program starts again the program named here, from its own folder: both come
  // from this program's file, never the folder of one and the name of a link.
  std::string dir, name;
  SelfProgramPath(ArgList, &dir, &name);
  if (name.empty()) name = "zvhelp";
  const std::string setup = SiblingProgramPath(ArgList, "zvhsetup");
  // On success this program is replaced, so the lines below run only on failure. errno has to be
  // read before another call can change it.
  ProcessReplace(setup, {setup, name});
  const std::string message =
      std::string("Execl error: ") + strerror(errno) + "\n" + setup + "  " + name + "\n";
  Printf(message.c_str());
  ExitNow(1, message);
}
