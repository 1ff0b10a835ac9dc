/*
 * Gives the game its text keys and one text service that the whole program can reach. A caller
 * passes a key constant to the service, which looks it up among the loaded texts and, when the
 * text is absent or empty, in the reserve language. The constants carry no text themselves, so a
 * wording changes in the language files and a key changes in both places. The static methods
 * manage a single shared object: a platform set beforehand is used when that object is first made,
 * and a reset drops both the object and that platform setting.
 */
#pragma once

#include "localization/Localization.h"

#include <memory>

namespace localization {

// The game's text service: its key constants, its 27 language rows (the order decides which of
// two rows with the same code a device's or stored code picks: the later one), and the shared
// instance that clip scripts reach. An object made directly (the root's) is a service of its
// own beside the shared one, with its own fields and selector, reading and writing the same
// stored choice.
class LocalizationGAMETITLE : public Localization {
public:
    // The string, not the constant's name, is what a lookup compares, byte for byte and with case.
    // A file line "IDS_TR_GAMENAME=Cake Shop" is stored as "Cake Shop" under this key; if only the
    // string here changed, the lookup would miss that line and ask the reserve dictionary.
    static constexpr const char* IDS_TR_GAMENAME = "IDS_TR_GAMENAME";
    static constexpr const char* IDS_TR_BONUS = "IDS_TR_BONUS";
    // Keys match whole, never by prefix: asking for this one cannot return the text of
    // IDS_TR_PLAY_MORE, IDS_TR_PLAY_AGAIN or IDS_TR_PLAY_MODE, and each of them needs a file line
    // of its own.
    static constexpr const char* IDS_TR_PLAY = "IDS_TR_PLAY";
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr const char* IDS_TR_NEXT = "IDS_TR_NEXT";
    static constexpr const char* IDS_TR_SKIP = "IDS_TR_SKIP";
    static constexpr const char* IDS_TR_PLAY_MORE = "IDS_TR_PLAY_MORE";
    static constexpr const char* IDS_TR_SHOW = "IDS_TR_SHOW";
    // The constants are plain char pointers, so == between two of them compares addresses, not
    // letters. Compare through std::string or std::string_view; getTxt takes a std::string, so a
    // constant converts by itself when passed.
    static constexpr const char* IDS_TR_RESET = "IDS_TR_RESET";
    static constexpr const char* IDS_TR_REPLAY = "IDS_TR_REPLAY";
    static constexpr const char* IDS_TR_PRINT = "IDS_TR_PRINT";
    static constexpr const char* IDS_TR_SAVE = "IDS_TR_SAVE";
    static constexpr const char* IDS_TR_MORE_GIRL_GAMES = "IDS_TR_MORE_GIRL_GAMES";
    static constexpr const char* IDS_TR_HELP = "IDS_TR_HELP";
    static constexpr const char* IDS_TR_MENU = "IDS_TR_MENU";
    static constexpr const char* IDS_TR_START = "IDS_TR_START";
    static constexpr const char* IDS_TR_TIME = "IDS_TR_TIME";
    static constexpr const char* IDS_TR_SCORE = "IDS_TR_SCORE";
    // Singular and plural are two unrelated keys. No rule here picks one by number, so the caller
    // decides which to ask for.
    static constexpr const char* IDS_TR_HINT = "IDS_TR_HINT";
    static constexpr const char* IDS_TR_HINTS = "IDS_TR_HINTS";
    static constexpr const char* IDS_TR_COOKING_GAMES = "IDS_TR_COOKING_GAMES";
    static constexpr const char* IDS_TR_DRESS_UP_GAMES = "IDS_TR_DRESS_UP_GAMES";
    static constexpr const char* IDS_TR_TIMES_UP = "IDS_TR_TIMES_UP";
    static constexpr const char* IDS_TR_WELL_DONE = "IDS_TR_WELL_DONE";
    static constexpr const char* IDS_TR_BACK = "IDS_TR_BACK";
    static constexpr const char* IDS_TR_TRY_AGAIN = "IDS_TR_TRY_AGAIN";
    // Even with nothing after the "=", a line for this key is too long for the parser to skip:
    // "IDS_TR_ON=" is 10 characters, and lines are ignored up to 4. It is therefore stored as an
    // empty text, which a lookup reports and then asks of the reserve.
    static constexpr const char* IDS_TR_ON = "IDS_TR_ON";
    static constexpr const char* IDS_TR_OFF = "IDS_TR_OFF";
    static constexpr const char* IDS_TR_DONE = "IDS_TR_DONE";
    static constexpr const char* IDS_TR_PLAY_AGAIN = "IDS_TR_PLAY_AGAIN";
    static constexpr const char* IDS_TR_HAPPINESS_BAR = "IDS_TR_HAPPINESS_BAR";
    static constexpr const char* IDS_TR_RATE_US = "IDS_TR_RATE_US";
    static constexpr const char* IDS_TR_RATE_AND_COMMENT = "IDS_TR_RATE_AND_COMMENT";
    static constexpr const char* IDS_TR_RATE_NOW = "IDS_TR_RATE_NOW";
    static constexpr const char* IDS_TR_NOT_NOW = "IDS_TR_NOT_NOW";
    static constexpr const char* IDS_TR_DO_NOT_ASK_AGAIN = "IDS_TR_DO_NOT_ASK_AGAIN";
    static constexpr const char* IDS_TR_WALLPAPER_SUCCESS = "IDS_TR_WALLPAPER_SUCCESS";
    static constexpr const char* IDS_TR_WALLPAPER_SAVED = "IDS_TR_WALLPAPER_SAVED";
    static constexpr const char* IDS_TR_LOADING = "IDS_TR_LOADING";
    static constexpr const char* IDS_TR_PLEASE_WAIT = "IDS_TR_PLEASE_WAIT";
    static constexpr const char* IDS_TR_EXIT_THE_GAME = "IDS_TR_EXIT_THE_GAME";
    static constexpr const char* IDS_TR_RESUME_THE_GAME = "IDS_TR_RESUME_THE_GAME";
    static constexpr const char* IDS_TR_YES = "IDS_TR_YES";
    static constexpr const char* IDS_TR_NO = "IDS_TR_NO";
    // Short texts show best why file lines must end in CR LF. "IDS_TR_OK=OK" followed by CR loses
    // just the CR and gives "OK"; with a bare LF the same cut would take the K and give "O".
    static constexpr const char* IDS_TR_OK = "IDS_TR_OK";
    static constexpr const char* IDS_TR_LEAVE_THE_GAME = "IDS_TR_LEAVE_THE_GAME";
    static constexpr const char* IDS_TR_TAP_HERE_TO_RESUME = "IDS_TR_TAP_HERE_TO_RESUME";
    static constexpr const char* IDS_TR_TAP = "IDS_TR_TAP";
    static constexpr const char* IDS_TR_LEVEL = "IDS_TR_LEVEL";
    static constexpr const char* IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME =
        "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME";
    static constexpr const char* IDS_TR_RATE_SORRY_TEXT = "IDS_TR_RATE_SORRY_TEXT";
    static constexpr const char* IDS_TR_RATE_LEAVE_YOUR_MESSAGE = "IDS_TR_RATE_LEAVE_YOUR_MESSAGE";
    static constexpr const char* IDS_TR_CANCEL = "IDS_TR_CANCEL";
    static constexpr const char* IDS_TR_SEND = "IDS_TR_SEND";
    static constexpr const char* IDS_TR_THANK_YOU = "IDS_TR_THANK_YOU";
    static constexpr const char* IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME =
        "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME";
    static constexpr const char* IDS_TR_RATE_SEND_COMMENT = "IDS_TR_RATE_SEND_COMMENT";
    static constexpr const char* IDS_TR_RATE_TYPE_YOUR_MESSAGE = "IDS_TR_RATE_TYPE_YOUR_MESSAGE";
    static constexpr const char* IDS_TR_RANDOM = "IDS_TR_RANDOM";
    static constexpr const char* IDS_TR_HISTORY = "IDS_TR_HISTORY";
    static constexpr const char* IDS_TR_LOAD = "IDS_TR_LOAD";
    static constexpr const char* IDS_TR_WALLPAPER = "IDS_TR_WALLPAPER";
    static constexpr const char* IDS_TR_PHOTO_ALBUM = "IDS_TR_PHOTO_ALBUM";
    static constexpr const char* IDS_TR_CLOSE = "IDS_TR_CLOSE";
    static constexpr const char* IDS_TR_EASY = "IDS_TR_EASY";
    static constexpr const char* IDS_TR_HARD = "IDS_TR_HARD";
    static constexpr const char* IDS_TR_MEDIUM = "IDS_TR_MEDIUM";
    static constexpr const char* IDS_TR_CHOOSE_A_SLOT = "IDS_TR_CHOOSE_A_SLOT";
    static constexpr const char* IDS_TR_CONTINUE = "IDS_TR_CONTINUE";
    static constexpr const char* IDS_TR_STORE = "IDS_TR_STORE";
    static constexpr const char* IDS_TR_MARKET = "IDS_TR_MARKET";
    static constexpr const char* IDS_TR_CHOOSE_AN_IMAGE = "IDS_TR_CHOOSE_AN_IMAGE";
    static constexpr const char* IDS_TR_BACKGROUND = "IDS_TR_BACKGROUND";
    static constexpr const char* IDS_TR_FANTASTIC = "IDS_TR_FANTASTIC";
    static constexpr const char* IDS_TR_FABULOUS = "IDS_TR_FABULOUS";
    static constexpr const char* IDS_TR_GREAT_JOB = "IDS_TR_GREAT_JOB";
    static constexpr const char* IDS_TR_VERY_GOOD = "IDS_TR_VERY_GOOD";
    static constexpr const char* IDS_TR_NICE = "IDS_TR_NICE";
    static constexpr const char* IDS_TR_AMAZING = "IDS_TR_AMAZING";
    static constexpr const char* IDS_TR_AWESOME = "IDS_TR_AWESOME";
    static constexpr const char* IDS_TR_EXCELLENT = "IDS_TR_EXCELLENT";
    static constexpr const char* IDS_TR_GREAT_WORK = "IDS_TR_GREAT_WORK";
    static constexpr const char* IDS_TR_VERY_NICE = "IDS_TR_VERY_NICE";
    static constexpr const char* IDS_TR_OVERWRITE = "IDS_TR_OVERWRITE";
    static constexpr const char* IDS_TR_BEST_SCORE = "IDS_TR_BEST_SCORE";
    static constexpr const char* IDS_TR_WORLD_RANKING = "IDS_TR_WORLD_RANKING";
    static constexpr const char* IDS_TR_RANK = "IDS_TR_RANK";
    // The keys from here to IDS_TR_SUPER_GOD hold no order or number: a caller that needs a
    // sequence has to build it itself.
    static constexpr const char* IDS_TR_NEWBIE = "IDS_TR_NEWBIE";
    static constexpr const char* IDS_TR_ROCKY = "IDS_TR_ROCKY";
    static constexpr const char* IDS_TR_VETERAN = "IDS_TR_VETERAN";
    static constexpr const char* IDS_TR_MASTER = "IDS_TR_MASTER";
    static constexpr const char* IDS_TR_GOD = "IDS_TR_GOD";
    static constexpr const char* IDS_TR_SUPER_GOD = "IDS_TR_SUPER_GOD";
    static constexpr const char* IDS_TR_AVAILABLE_MINIGAMES = "IDS_TR_AVAILABLE_MINIGAMES";
    static constexpr const char* IDS_TR_CONGRATULATIONS = "IDS_TR_CONGRATULATIONS";
    static constexpr const char* IDS_TR_GAME_OVER = "IDS_TR_GAME_OVER";
    static constexpr const char* IDS_TR_TRASH = "IDS_TR_TRASH";
    static constexpr const char* IDS_TR_PAUSE = "IDS_TR_PAUSE";
    static constexpr const char* IDS_TR_GOAL = "IDS_TR_GOAL";
    static constexpr const char* IDS_TR_TARGET = "IDS_TR_TARGET";
    static constexpr const char* IDS_TR_CHOOSE_MODE = "IDS_TR_CHOOSE_MODE";
    static constexpr const char* IDS_TR_CHOOSE_LEVEL = "IDS_TR_CHOOSE_LEVEL";
    static constexpr const char* IDS_TR_CHOOSE_RECIPE = "IDS_TR_CHOOSE_RECIPE";
    static constexpr const char* IDS_TR_TAP_TO_EAT = "IDS_TR_TAP_TO_EAT";
    // The story keys are numbered 1 to 16 without leading zeros, so a key put together from a
    // number is "IDS_TR_KIRA_HOME_STORY_" plus, for instance, "7", not "07". The sorted map that
    // texts() returns orders keys as text: _10 to _16 come after _1 and before _2, so walking the
    // map does not follow the numbers.
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_1 = "IDS_TR_KIRA_HOME_STORY_1";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_2 = "IDS_TR_KIRA_HOME_STORY_2";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_3 = "IDS_TR_KIRA_HOME_STORY_3";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_4 = "IDS_TR_KIRA_HOME_STORY_4";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_5 = "IDS_TR_KIRA_HOME_STORY_5";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_6 = "IDS_TR_KIRA_HOME_STORY_6";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_7 = "IDS_TR_KIRA_HOME_STORY_7";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_8 = "IDS_TR_KIRA_HOME_STORY_8";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_9 = "IDS_TR_KIRA_HOME_STORY_9";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_10 = "IDS_TR_KIRA_HOME_STORY_10";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_11 = "IDS_TR_KIRA_HOME_STORY_11";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_12 = "IDS_TR_KIRA_HOME_STORY_12";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_13 = "IDS_TR_KIRA_HOME_STORY_13";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_14 = "IDS_TR_KIRA_HOME_STORY_14";
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_15 = "IDS_TR_KIRA_HOME_STORY_15";
    // Adding a seventeenth part takes a constant here and a line in each language file; until a
    // language has that line, its lookup is reported in the log and answered by the reserve.
    static constexpr const char* IDS_TR_KIRA_HOME_STORY_16 = "IDS_TR_KIRA_HOME_STORY_16";
    static constexpr const char* IDS_TR_ARCADE_MODE = "IDS_TR_ARCADE_MODE";
    static constexpr const char* IDS_TR_STEP = "IDS_TR_STEP";
    static constexpr const char* IDS_TR_BUY = "IDS_TR_BUY";
    static constexpr const char* IDS_TR_TOTAL_EARNINGS = "IDS_TR_TOTAL_EARNINGS";
    static constexpr const char* IDS_TR_COINS = "IDS_TR_COINS";
    static constexpr const char* IDS_TR_SECONDS = "IDS_TR_SECONDS";
    static constexpr const char* IDS_TR_EARNINGS = "IDS_TR_EARNINGS";
    static constexpr const char* IDS_TR_BUY_TIME = "IDS_TR_BUY_TIME";
    static constexpr const char* IDS_TR_DAY = "IDS_TR_DAY";
    static constexpr const char* IDS_TR_NEW_ITEM = "IDS_TR_NEW_ITEM";
    static constexpr const char* IDS_TR_ARE_YOU_SURE = "IDS_TR_ARE_YOU_SURE";
    static constexpr const char* IDS_TR_GOAL_OF_THE_DAY = "IDS_TR_GOAL_OF_THE_DAY";
    static constexpr const char* IDS_TR_INSTRUCTIONS = "IDS_TR_INSTRUCTIONS";
    static constexpr const char* IDS_TR_WRONG = "IDS_TR_WRONG";
    static constexpr const char* IDS_TR_COMPLETED = "IDS_TR_COMPLETED";
    static constexpr const char* IDS_TR_COOKING = "IDS_TR_COOKING";
    static constexpr const char* IDS_TR_FACTORY = "IDS_TR_FACTORY";
    static constexpr const char* IDS_TR_DECORATING = "IDS_TR_DECORATING";
    static constexpr const char* IDS_TR_SHOP = "IDS_TR_SHOP";
    static constexpr const char* IDS_TR_FREE = "IDS_TR_FREE";
    static constexpr const char* IDS_TR_ARCADE = "IDS_TR_ARCADE";
    static constexpr const char* IDS_TR_STATS = "IDS_TR_STATS";
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr const char* IDS_TR_PLAY_MODE = "IDS_TR_PLAY_MODE";
    static constexpr const char* IDS_TR_PARTY_MODE = "IDS_TR_PARTY_MODE";
    static constexpr const char* IDS_TR_LEADERBOARD = "IDS_TR_LEADERBOARD";
    static constexpr const char* IDS_TR_FAILED = "IDS_TR_FAILED";
    static constexpr const char* IDS_TR_BEST_TIME = "IDS_TR_BEST_TIME";
    static constexpr const char* IDS_TR_CURRENT_TIME = "IDS_TR_CURRENT_TIME";
    static constexpr const char* IDS_TR_NEXT_LEVEL = "IDS_TR_NEXT_LEVEL";
    static constexpr const char* IDS_TR_SAVED_SUCCESSFULLY = "IDS_TR_SAVED_SUCCESSFULLY";
    // The spelling of this string is part of the key and has to equal the one in the language
    // files letter by letter. Changing it on one side alone makes the lookup miss, log an error
    // and turn to the reserve.
    static constexpr const char* IDS_TR_WALLPAPER_SUCESSFULLY_SET =
        "IDS_TR_WALLPAPER_SUCESSFULLY_SET";
    static constexpr const char* IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK =
        "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK";
    static constexpr const char* IDS_TR_COMING_SOON = "IDS_TR_COMING_SOON";
    static constexpr const char* IDS_TR_NEW_RECORD = "IDS_TR_NEW_RECORD";
    static constexpr const char* IDS_TR_GIVE_UP = "IDS_TR_GIVE_UP";
    static constexpr const char* IDS_TR_MOVES = "IDS_TR_MOVES";
    // A new key goes into the list as a name and an equal string. The compiler checks the name but
    // not the string, so a mistyped one shows up only at run time, as an error line in the debug
    // log. checkForError reports it too when the key is in the list it is given.
    static constexpr const char* IDS_TR_BEST = "IDS_TR_BEST";

    // Being explicit, this stops a Platform from turning silently into a whole text service. The
    // default argument is evaluated at each call that leaves it out, and an object made this way
    // does not touch the shared slot, so instance() still makes its own.
    explicit LocalizationGAMETITLE(Platform platform = Platform::fromServices());

    // The shared instance, made on first use.
    static LocalizationGAMETITLE& instance();
    // Short form of instance(): it returns the same object and makes it if need be, so a reset()
    // leaves references taken through either name dangling.
    static LocalizationGAMETITLE& INS() { return instance(); }
    // Drops the shared instance (tests, and the end of a run).
    static void reset();
    // Where the next shared instance reads its files and keeps its choice (a host's services
    // by default).
    static void setSharedPlatform(Platform platform);
};

} // namespace localization
