/*
 * Maps an error code to the text the program shows for it. It does this by a linear search of a
 * constant table of code and text pairs. ErrorText appends the code in brackets, so codes that
 * share a text can still be told apart. It returns nothing for a code that is not in the table.
 * The table is constexpr and never written, so lookups share no changing state and need no order
 * of calls.
 */
#include "base/error_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace korvex {
namespace {

// One table entry. The text views a string literal, which lives as long as the program, so the
// view cannot dangle.
struct ErrorMessage {
    int code;
    std::string_view text;
};

// Several codes share a text; the code in brackets tells them apart.
constexpr std::array kMessages = std::to_array<ErrorMessage>({
    {-1, "Communication Error"},
    {-2, "Communication Error"},
    {-3, "Communication Error"},
    {-4, "Communication Error"},
    {-5, "Communication Error"},
    {-6, "Communication Error"},
    {-13, "Loadten.hex not found"},
    {-16, "Error : No Channel Plan"},
    {-17, "Error : Limit 10 Channel Plans"},
    {-20, "Get Channel Error"},
    {-32, "Error : File Name Not Found"},
    {-33, "Error : Incorrect Channel Name"},
    {-34, "Error : Incorrect Frequency"},
    {-35, "Error : Incorrect Actived Option"},
    {-36, "Error : Incorrect Digital Option"},
    {-37, "Error : Incorrect Audio Frequency"},
    {-38, "Error : Incorrect Channel Plan Name "},
    {-39, "Error : Incorrect Channel Name"},
    {-40, "Error : Incorrect Frequency"},
    {-41, "Error : Incorrect Actived Option"},
    {-42, "Error : Incorrect Digital Option"},
    {-43, "Error : Incorrect BandWidth"},
    {-44, "Error : Incorrect BandWidth"},
    {-65, "Error : Unable To Open File"},
    {-66, "Error : Incorrect Channel Name"},
    {-67, "Error : Incorrect Frequency"},
    {-68, "Error : Incorrect BandWidth"},
    {-70, "Error : Incorrect Symbol Rate"},
    {-71, "Error : Incorrect Symbol Rate"},
    {-72, "Error : Incorrect Symbol Rate"},
    {-73, "Error : Incorrect Annex"},
    {-74, "Error : Incorrect Modulation"},
    {-75, "Error : Incorrect Attenuator"},
    {-76, "Error : Incorrect Annex"},
    {-77, "Error : Incorrect Modulation"},
    {-78, "Error : Incorrect Attenuator"},
    {-80, "DownGrade Software."},
    {-81, "Option Lost."},
    {-82, "Same State."},
    {-83, "Up Software and Down option."},
    {-84, "DownGrade Software and Up option."},
    {-85, "DownGrade Software and Add Option."},
    {-86, "Add Option."},
    {-87, "Not Free Port"},
    {-88, "Error : Unable To Open File"},
    {-89, "Error : Unable To Open Comunication"},
    {-90, "No Channel"},
    {-91, "End Update Process"},
    {-92, "Error : Device State Not Saved"},
    {-93, "Error : Unable To Save File"},
    {-94, "Error : Device State Not Saved When Upgrading Program"},
    {-95, "Error : Device State Not Saved When Programing Channel Plan"},
    {-96, "Communication Error"},
    {-97, "Too much Windows"},
    {-98, "User  Break"},
    {-99, "Error : No Upgrade Files"},
    {-100, "Multilogger file type not supported. Only for external printing."},
    {-101, "Unable to Insert a New Channel"},
    {-102, "Your Model Can't Receive Symbol Rate Greater Than 7000"},
    {-103, "Audio Mode Not Valid"},
    {-104, "Unable to Delete Channel"},
    {-108,
     "You have to do a Unit  RESET :\r\r\t1.- Power off Unit.\r\t2.- Press in this order : Scan + "
     "TILT + Power On Keys at the same time.\r\t3.- Unit shows this Message : BOOT v1.01\r\t4.- "
     "When this Messsage is displayed press CH-FR + TILT Keys at the same time.\r\r"},
    {-110, "Communication Error"},
    {-111, "Communication Error"},
    {-113, "Your Model Can't Receive Frequency Greater Than 50.00 MHz"},
    {-153, "Incorrect Format File"},
    {-213, "Error:Incorrect Offset"},
    {-250, "Error : No ChannelPlan Library"},
    {-251, "File Already Exists"},
    {-252, "Incorrect selection of equipment"},
    {-253, "Equipment not found"},
    {-254, "Detected equipment without principal program. Select the model manually"},
    {-255, "Another instance of this software is currently running on this machine"},
});

}  // namespace

std::optional<std::string> ErrorText(int code) {
    // find_if stops at the first match, so the table need not be sorted; if a code were listed
    // twice, only its first text would ever be shown.
    const auto it = std::find_if(kMessages.begin(), kMessages.end(),
                                 [code](const ErrorMessage& m) { return m.code == code; });
    // Codes with no entry end here, including 0, every positive value and gaps such as -18.
    if (it == kMessages.end()) {
        return std::nullopt;
    }
    // std::to_string writes the minus sign itself: -96 gives "Communication Error (-96)", which
    // differs from -1's "Communication Error (-1)" only in the bracket.
    return std::string(it->text) + " (" + std::to_string(code) + ")";
}

}  // namespace korvex
