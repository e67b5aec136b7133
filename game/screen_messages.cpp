// Writers of the short messages.
#include "game/screen_messages.h"

#include "game/ansi.h"

namespace game {
namespace {

// Builds the short messages, each as a finished string with no state behind it. All but the
// greeting go through Line, which sets the text on a line of its own in the given colour and then
// goes back to kNormal, so that what is printed next does not take on the message's colour.
std::string Line(const char* colour, const std::string& text) {
  return std::string("\r\n") + colour + text + "\r\n" + kNormal;
}

}  // namespace

// Starts with kClear where the others start with a line break.
std::string GreetingScreen(const Universe& u, int start_sector) {
  return std::string(kClear) + kTitle + "Z O R V A N E" + kText + "   practice game\r\n\r\n" +
         "A universe of " + std::to_string(u.NumSectors()) + " sectors, seed " +
         std::to_string(u.Seed()) + ".  Your ship waits in sector " + std::to_string(start_sector) +
         ".\r\n" + kNormal;
}

std::string WarpingMessage(int to) {
  return Line(kText, "Warping to sector " + std::to_string(to) + "...");
}

// Sectors count from 1, so num_sectors is itself the last valid number.
std::string NoSuchSectorMessage(int sector, int num_sectors) {
  return Line(kWarning, "There is no sector " + std::to_string(sector) +
                            " in this universe (1 to " + std::to_string(num_sectors) + ").");
}

std::string AlreadyThereMessage(int sector) {
  return Line(kWarning, "You are already in sector " + std::to_string(sector) + ".");
}

std::string NoWarpMessage(int from, int to) {
  return Line(kWarning, "There is no warp from sector " + std::to_string(from) + " to sector " +
                            std::to_string(to) + ".");
}

std::string NoTurnsMessage() {
  return Line(kWarning, "You have NO turns left.");
}

std::string InvalidCommandMessage() {
  return Line(kWarning, "Invalid command.  Type ? for help.");
}

std::string SaveFailedMessage(const std::string& problem) {
  return Line(kWarning, "Your game cannot be saved (" + problem +
                            ").\r\nWhat you do in this run is lost when it ends.");
}

std::string FarewellMessage() {
  return Line(kTitle, "Returning to the BBS...");
}

}  // namespace game
