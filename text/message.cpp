// The greetings message: four segments of exactly 240 characters, read in order and repeated.
// Only characters that have a glyph: capitals, digits, space, the lower-case "i" and
// . , ' ! ( ) @ * & :. "@" is a smiley, "*" the circled C and "&" the team's monogram.
// The cuts fall every 240 characters whatever the words; the closing 46 spaces let the band
// scroll empty before the text comes round again.
#include "text/scroller.h"

namespace {

constexpr char SegmentOne[] =
    " HELLO THERE, AND WELCOME TO LUMIVANE! DIM THE LIGHTS, LEAN BACK AND "
    "ENJOY THE SPINNING GREEN THING @    THIS LITTLE INTRO WAS TYPED IN "
    "DURING A FEW LONG NIGHTS AND MANY CUPS OF TEA. THE FONT WAS DRAWN BY "
    "HAND, PIXEL BY PIXEL, 10 BY 16 DOTS";

constexpr char SegmentTwo[] =
    " A LETTER, ON SQUARED PAPER FIRST @      NEWS FROM THE LUMIVANE TEAM: "
    "OUR CODER HAS MOVED TO A LIGHTHOUSE, OUR PIXEL ARTIST ADOPTED A THREE "
    "LEGGED CAT, AND THIS IS OUR LAST INTRO FOR A WHILE. SO FAREWELL, AND "
    "THANKS FOR WATCHING @@@      GR";

constexpr char SegmentThree[] =
    "EETINGS GO TO THE WOBBLY PIXEL SQUAD, THE TEAPOT WRANGLERS, CAPTAIN "
    "NOODLE AND HIS SOCKS, THE MIDNIGHT TOASTERS, THE SQUEAKY MODEM CHOIR, "
    "THE BEIGE BOX GARDENERS AND EVERYONE WE FORGOT (SORRY!) @     CREDITS: "
    "CODE, FONT, BANNER AND PICTURE ";

constexpr char SegmentFour[] =
    "BY THE LUMIVANE TEAM, TESTING BY OUR PATIENT FRIENDS ON THEIR OLDEST "
    "MACHINES. NO MUSIC THIS TIME, BUT YOU MAY HUM ALONG @     A LUMIVANE "
    "TEAM PRODUCTION, RELEASED IN 2026.     LUMIVANE * & "
    "2026                                              ";
static_assert(sizeof(SegmentOne) == SegmentLength + 1, "segment one is 240 characters");
static_assert(sizeof(SegmentTwo) == SegmentLength + 1, "segment two is 240 characters");
static_assert(sizeof(SegmentThree) == SegmentLength + 1, "segment three is 240 characters");
static_assert(sizeof(SegmentFour) == SegmentLength + 1, "segment four is 240 characters");

}  // namespace

const char* ScrollMessage[4] = {SegmentOne, SegmentTwo, SegmentThree, SegmentFour};
