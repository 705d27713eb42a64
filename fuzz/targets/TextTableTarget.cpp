// The text table "text.dat", read from a file as the game reads it, and
// looked up.
#include "app/TextManager.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "tools/texttable/TextTableWriter.h"

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    putFile("text.dat", std::string(reinterpret_cast<const char*>(data), size));
    InWorkspace inWorkspace;
    TextManager& texts = *TextManager::getInstance();
    texts.load("text.dat");
    for (const char* id : {"APP.CAPTION", "A", "", "MENU.START"}) keep(texts.getText(id).size());
}

std::vector<std::string> seeds()
{
    texttable::TextTableWriter plain;
    plain.Add("APP.CAPTION", "Orrelind", "caption");
    plain.Add("MENU.START", "Start \xe9t\xe9", "");
    plain.Add("A", "first");
    plain.Add("A", "repeated");
    texttable::TextTableWriter terminated;
    terminated.SetZeroTerminated(true);
    terminated.Add("APP.CAPTION", "Orrelind");
    terminated.Add("", "empty id", "x");
    return {plain.Bytes(), terminated.Bytes()};
}

}  // namespace

extern const Target kTextTableTarget{"texttable", run, seeds};

}  // namespace fuzz
