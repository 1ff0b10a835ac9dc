/*
 * Holds the fixed lists of text keys and hands each out as a fresh vector of strings. The tables
 * are compile-time arrays of views into string literals, so nothing needs loading and callers may
 * change what they receive. The file, looked-up and rating lists are copied as they stand, while
 * the service list is put together from two tables with repeats removed.
 */
#include "localization/GameTextKeys.h"

#include <array>
#include <set>

namespace localization {

namespace {

// The order here is the order callers get. IDS_TR_NEW stands twice, after IDS_TR_STATS and at the
// end, so the 158 entries hold 157 different keys. The size must follow the entries: too small
// does not compile, and too large leaves empty views that would be handed out as empty keys.
constexpr std::array<std::string_view, 158> kFileKeys = {
    "IDS_TR_PLAY",
    "IDS_TR_MORE_GAMES",
    "IDS_TR_NEXT",
    "IDS_TR_SKIP",
    "IDS_TR_PLAY_MORE",
    "IDS_TR_SHOW",
    "IDS_TR_RESET",
    "IDS_TR_REPLAY",
    "IDS_TR_PRINT",
    "IDS_TR_SAVE",
    "IDS_TR_MORE_GIRL_GAMES",
    "IDS_TR_HELP",
    "IDS_TR_MENU",
    "IDS_TR_START",
    "IDS_TR_TIME",
    "IDS_TR_SCORE",
    "IDS_TR_HINT",
    "IDS_TR_HINTS",
    "IDS_TR_COOKING_GAMES",
    "IDS_TR_DRESS_UP_GAMES",
    "IDS_TR_TIMES_UP",
    "IDS_TR_WELL_DONE",
    "IDS_TR_BACK",
    "IDS_TR_TRY_AGAIN",
    "IDS_TR_ON",
    "IDS_TR_OFF",
    "IDS_TR_DONE",
    "IDS_TR_PLAY_AGAIN",
    "IDS_TR_HAPPINESS_BAR",
    "IDS_TR_RATE_US",
    "IDS_TR_RATE_AND_COMMENT",
    "IDS_TR_RATE_NOW",
    "IDS_TR_NOT_NOW",
    "IDS_TR_DO_NOT_ASK_AGAIN",
    "IDS_TR_WALLPAPER_SUCCESS",
    "IDS_TR_WALLPAPER_SAVED",
    "IDS_TR_LOADING",
    "IDS_TR_PLEASE_WAIT",
    "IDS_TR_EXIT_THE_GAME",
    "IDS_TR_RESUME_THE_GAME",
    "IDS_TR_YES",
    "IDS_TR_NO",
    "IDS_TR_OK",
    "IDS_TR_LEAVE_THE_GAME",
    "IDS_TR_TAP_HERE_TO_RESUME",
    "IDS_TR_TAP",
    "IDS_TR_LEVEL",
    "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME",
    "IDS_TR_RATE_SORRY_TEXT",
    "IDS_TR_RATE_LEAVE_YOUR_MESSAGE",
    "IDS_TR_CANCEL",
    "IDS_TR_SEND",
    "IDS_TR_THANK_YOU",
    "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME",
    "IDS_TR_RATE_SEND_COMMENT",
    "IDS_TR_RATE_TYPE_YOUR_MESSAGE",
    "IDS_TR_RANDOM",
    "IDS_TR_HISTORY",
    "IDS_TR_LOAD",
    "IDS_TR_WALLPAPER",
    "IDS_TR_PHOTO_ALBUM",
    "IDS_TR_CLOSE",
    "IDS_TR_EASY",
    "IDS_TR_HARD",
    "IDS_TR_MEDIUM",
    "IDS_TR_CHOOSE_A_SLOT",
    "IDS_TR_CONTINUE",
    "IDS_TR_STORE",
    "IDS_TR_MARKET",
    "IDS_TR_CHOOSE_AN_IMAGE",
    "IDS_TR_BACKGROUND",
    "IDS_TR_FANTASTIC",
    "IDS_TR_FABULOUS",
    "IDS_TR_GREAT_JOB",
    "IDS_TR_VERY_GOOD",
    "IDS_TR_NICE",
    "IDS_TR_AMAZING",
    "IDS_TR_AWESOME",
    "IDS_TR_EXCELLENT",
    "IDS_TR_GREAT_WORK",
    "IDS_TR_VERY_NICE",
    "IDS_TR_OVERWRITE",
    "IDS_TR_BEST_SCORE",
    "IDS_TR_WORLD_RANKING",
    "IDS_TR_RANK",
    "IDS_TR_NEWBIE",
    "IDS_TR_ROCKY",
    "IDS_TR_VETERAN",
    "IDS_TR_MASTER",
    "IDS_TR_GOD",
    "IDS_TR_SUPER_GOD",
    "IDS_TR_AVAILABLE_MINIGAMES",
    "IDS_TR_CONGRATULATIONS",
    "IDS_TR_GAME_OVER",
    "IDS_TR_TRASH",
    "IDS_TR_PAUSE",
    "IDS_TR_GOAL",
    "IDS_TR_TARGET",
    "IDS_TR_CHOOSE_MODE",
    "IDS_TR_CHOOSE_LEVEL",
    "IDS_TR_CHOOSE_RECIPE",
    "IDS_TR_TAP_TO_EAT",
    "IDS_TR_KIRA_HOME_STORY_1",
    "IDS_TR_KIRA_HOME_STORY_2",
    "IDS_TR_KIRA_HOME_STORY_3",
    "IDS_TR_KIRA_HOME_STORY_4",
    "IDS_TR_KIRA_HOME_STORY_5",
    "IDS_TR_KIRA_HOME_STORY_6",
    "IDS_TR_KIRA_HOME_STORY_7",
    "IDS_TR_KIRA_HOME_STORY_8",
    "IDS_TR_KIRA_HOME_STORY_9",
    "IDS_TR_KIRA_HOME_STORY_10",
    "IDS_TR_KIRA_HOME_STORY_11",
    "IDS_TR_KIRA_HOME_STORY_12",
    "IDS_TR_KIRA_HOME_STORY_13",
    "IDS_TR_KIRA_HOME_STORY_14",
    "IDS_TR_KIRA_HOME_STORY_15",
    "IDS_TR_KIRA_HOME_STORY_16",
    "IDS_TR_ARCADE_MODE",
    "IDS_TR_STEP",
    "IDS_TR_BUY",
    "IDS_TR_TOTAL_EARNINGS",
    "IDS_TR_COINS",
    "IDS_TR_SECONDS",
    "IDS_TR_EARNINGS",
    "IDS_TR_BUY_TIME",
    "IDS_TR_DAY",
    "IDS_TR_NEW_ITEM",
    "IDS_TR_ARE_YOU_SURE",
    "IDS_TR_GOAL_OF_THE_DAY",
    "IDS_TR_INSTRUCTIONS",
    "IDS_TR_WRONG",
    "IDS_TR_COMPLETED",
    "IDS_TR_COOKING",
    "IDS_TR_FACTORY",
    "IDS_TR_DECORATING",
    "IDS_TR_SHOP",
    "IDS_TR_FREE",
    "IDS_TR_ARCADE",
    "IDS_TR_STATS",
    "IDS_TR_NEW",
    "IDS_TR_INSTALL",
    "IDS_TR_PLAY_MODE",
    "IDS_TR_PARTY_MODE",
    "IDS_TR_LEADERBOARD",
    "IDS_TR_FAILED",
    "IDS_TR_BEST_TIME",
    "IDS_TR_CURRENT_TIME",
    "IDS_TR_NEXT_LEVEL",
    "IDS_TR_SAVED_SUCCESSFULLY",
    "IDS_TR_WALLPAPER_SUCESSFULLY_SET",
    "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK",
    "IDS_TR_COMING_SOON",
    "IDS_TR_NEW_RECORD",
    "IDS_TR_GIVE_UP",
    "IDS_TR_MOVES",
    "IDS_TR_BEST",
    "IDS_TR_NEW",
};

// Neither key is in kFileKeys, so serviceKeys() can put them in front without checking for
// repeats.
constexpr std::array<std::string_view, 2> kServiceOnlyKeys = {"IDS_TR_GAMENAME", "IDS_TR_BONUS"};

// Each of these keys also stands in kFileKeys, and the last five are the rating keys in the same
// order as kRatingKeys. The tables are separate, so a change to one does not reach the others.
constexpr std::array<std::string_view, 19> kLookedUpKeys = {
    "IDS_TR_PLAY",
    "IDS_TR_MORE_GAMES",
    "IDS_TR_NEXT",
    "IDS_TR_SKIP",
    "IDS_TR_SHOW",
    "IDS_TR_RESET",
    "IDS_TR_REPLAY",
    "IDS_TR_LOADING",
    "IDS_TR_PLEASE_WAIT",
    "IDS_TR_EXIT_THE_GAME",
    "IDS_TR_RESUME_THE_GAME",
    "IDS_TR_YES",
    "IDS_TR_NO",
    "IDS_TR_OK",
    "IDS_TR_RATE_US",
    "IDS_TR_RATE_AND_COMMENT",
    "IDS_TR_RATE_NOW",
    "IDS_TR_NOT_NOW",
    "IDS_TR_DO_NOT_ASK_AGAIN",
};

// Kept as its own table, so that the rating texts can be asked for without the rest.
constexpr std::array<std::string_view, 5> kRatingKeys = {
    "IDS_TR_RATE_US", "IDS_TR_RATE_AND_COMMENT", "IDS_TR_RATE_NOW", "IDS_TR_NOT_NOW",
    "IDS_TR_DO_NOT_ASK_AGAIN"};

// N is deduced from the argument, which lets one function serve tables of different sizes.
template <std::size_t N>
std::vector<std::string> toStrings(const std::array<std::string_view, N>& keys) {
    // The braces still choose the vector's range constructor, since pointers to views cannot
    // become strings. That constructor builds each string explicitly, which a string_view
    // requires.
    return {keys.begin(), keys.end()};
}

} // namespace

// Repeats are kept, so IDS_TR_NEW comes back twice, at its places in the table. A caller that
// needs unique keys has to remove the second itself.
std::vector<std::string> GameTextKeys::fileKeys() {
    return toStrings(kFileKeys);
}

// The two service-only keys come first, then the file keys in table order, 159 in all.
std::vector<std::string> GameTextKeys::serviceKeys() {
    std::vector<std::string> keys = toStrings(kServiceOnlyKeys);
    // The set holds views, not copies, which is sound because they point to literals that live as
    // long as the program.
    std::set<std::string_view> seen;
    for (const std::string_view key : kFileKeys) {
        // insert reports false for a key already seen, so the first IDS_TR_NEW is kept and the
        // last entry is skipped. The order comes from the loop; the set just answers whether a key
        // is new.
        if (seen.insert(key).second) {
            keys.emplace_back(key);
        }
    }
    return keys;
}

std::vector<std::string> GameTextKeys::lookedUpKeys() {
    return toStrings(kLookedUpKeys);
}

std::vector<std::string> GameTextKeys::ratingKeys() {
    return toStrings(kRatingKeys);
}

} // namespace localization
