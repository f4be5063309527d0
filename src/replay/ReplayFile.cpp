/*
 * Writes a replay as JSON text and reads one back, refusing with a message that names the field at
 * fault. Reading goes from cheap checks on the raw text (size, emptiness, nesting) to the JSON
 * parser and then to one function per section, each of which checks types and ranges before it
 * fills the rules' structures. Those functions throw a Fault at the first problem, and readReplay
 * turns it into the returned message. Only the form and limits of the file are checked here;
 * whether the actions really lead to the recorded result is not.
 */
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>
#include <replay/ActionText.hpp>
#include <replay/ReplayFile.hpp>

namespace replay {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The upper limit for counts and prices that have no tighter one, so that a number read from the
// file fits the int it is stored in.
constexpr int kIntMax = std::numeric_limits<int>::max();
// Only the layout of the written text depends on this; the parser skips line breaks, so files
// written with another value still read the same.
constexpr std::size_t kActionsPerLine = 20;
// The longest text of the file a message quotes.
constexpr std::size_t kMaxQuoted = 24;

// ---- writing

std::string hex(std::uint64_t value) {
    // Filled from the right, four bits at a time, so the text has 16 digits with leading zeros:
    // 255 becomes 00000000000000ff. hexWord insists on that length.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 15];
        value >>= 4;
    }
    return text;
}

// One string per row, top index first, with the character's place as the column. boardAt reads the
// same layout.
ordered_json boardJson(const rules::Board& board) {
    ordered_json rows = ordered_json::array();
    for (int row = 0; row < rules::kBoardSize; ++row) {
        std::string text;
        for (int column = 0; column < rules::kBoardSize; ++column) {
            // The remainder keeps each cell to one character, so a row's length equals the board's
            // size, which boardAt requires.
            text += static_cast<char>('0' + board.at({column, row}) % 10);
        }
        rows.push_back(text);
    }
    return rows;
}

// The field names and nesting here must match what startAt and its helpers look up, since each of
// those fields is required on reading. The ordered JSON type keeps the fields in the order they
// are added, so equal states give equal text.
ordered_json startJson(const rules::GameState& state) {
    ordered_json random = ordered_json::object();
    random["seed"] = hex(state.random.seed());
    random["state"] = ordered_json::array();
    for (std::uint64_t word : state.random.state()) {
        random["state"].push_back(hex(word));
    }
    ordered_json dice = ordered_json::array();
    // Only the dice in use are written, so the length of the array stands for the compound's size
    // and compoundAt takes it from there.
    for (int i = 0; i < state.compound.size; ++i) {
        dice.push_back(state.compound.value(i));
    }
    // Each inner pair starts with a string, which is how the JSON library knows to build an object
    // from the braces. An entry that breaks this pattern would turn the whole level into an array.
    return {
        {"settings",
         {{"spiderProbability", state.settings.spiderProbability},
          {"pairPercentage", state.settings.pairPercentage},
          {"priceStep", state.settings.priceStep},
          {"startPrice", state.settings.startPrice}}},
        {"board", boardJson(state.board)},
        {"range",
         {{"lowest", state.range.lowest},
          {"highest", state.range.highest},
          {"start", state.range.start},
          {"top", state.range.top},
          {"lastDrawn", state.range.lastDrawn}}},
        {"random", random},
        {"compound", {{"dice", dice}, {"turn", state.compound.turn}}},
        {"score", state.score},
        {"merges", state.merges},
        {"coins", state.coins},
        {"bombs", state.bombs},
        {"hammerPrice", state.hammerPrice},
        {"trashPrice", state.trashPrice},
        {"over", state.over},
    };
}

ordered_json resultJson(const Result& result) {
    return {{"score", result.score},
            {"coins", result.coins},
            {"merges", result.merges},
            {"board", boardJson(result.board)},
            {"over", result.over}};
}

// ---- reading

// A fault of the file, with the field it lies in; readReplay turns it into its message.
struct Fault {
    // It does not derive from std::exception, so a handler for the library's exceptions does not
    // catch it.
    std::string message;
};

// Never returns, so callers may go on after a failed check as if the value were good.
[[noreturn]] void fail(const std::string& field, const std::string& what) {
    throw Fault{field + ": " + what};
}

// Text of the file as a message may show it: printable ASCII, cut short.
std::string shownText(std::string_view text) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Works on bytes, so a two-byte UTF-8 letter shows as two question marks. Quotes and
        // backslashes are replaced as well, which keeps the surrounding quotes unambiguous.
        shown += c >= 0x20 && c < 0x7f && c != '"' && c != '\\' ? static_cast<char>(c) : '?';
    }
    // The dots stand for what was cut: a text of 30 bytes shows its first 24 and then the dots,
    // one of exactly 24 shows none.
    return shown + (text.size() > kMaxQuoted ? "...\"" : "\"");
}

std::string kindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::number_float:
            return "a fraction";
        // Signed and unsigned whole numbers both end up here.
        default:
            return "a number";
    }
}

// Builds the dotted name used in messages; an empty path means the root, so start under it is
// plain start, and board under that is start.board.
std::string child(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Returns a reference into the parsed tree, which must outlive its use; readReplay keeps the root
// alive until the replay is built. No field is optional: a missing one is a fault. Fields that
// nobody asks for are ignored.
const json& member(const json& object, const std::string& path, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        fail(child(path, key), "missing");
    }
    return *found;
}

const json& objectAt(const json& object, const std::string& path, const char* key) {
    const json& value = member(object, path, key);
    if (!value.is_object()) {
        fail(child(path, key), "expected an object, got " + kindOf(value));
    }
    return value;
}

const json& arrayAt(const json& object, const std::string& path, const char* key) {
    const json& value = member(object, path, key);
    if (!value.is_array()) {
        fail(child(path, key), "expected an array, got " + kindOf(value));
    }
    return value;
}

// The bounds are inclusive. max must not be negative, as it is compared unsigned, and both bounds
// must fit an int for the final cast to keep the value.
int integer(const json& value, const std::string& field, long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // The parser's type decides, not the value: 5 passes, while 5.0 is a fraction and is refused.
    if (!value.is_number_integer()) {
        fail(field, "expected a whole number " + range + ", got " + kindOf(value));
    }
    // The parser stores numbers without a minus sign as unsigned. Those are compared with max
    // first, and only one that passes is cast to signed: 18446744073709551615 stops at the first
    // test instead of turning into -1.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                   static_cast<long long>(value.get<std::uint64_t>()) >= min
                             : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!inRange) {
        fail(field, "expected a whole number " + range + ", got " + value.dump());
    }
    return static_cast<int>(value.get<std::int64_t>());
}

int integerAt(const json& object, const std::string& path, const char* key, long long min,
              long long max) {
    return integer(member(object, path, key), child(path, key), min, max);
}

bool boolAt(const json& object, const std::string& path, const char* key) {
    const json& value = member(object, path, key);
    if (!value.is_boolean()) {
        fail(child(path, key), "expected true or false, got " + kindOf(value));
    }
    return value.get<bool>();
}

// Reads what hex writes, and capital letters too.
std::uint64_t hexWord(const json& value, const std::string& field) {
    if (!value.is_string()) {
        fail(field, "expected 16 hexadecimal digits, got " + kindOf(value));
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Sixteen digits of four bits fill the 64-bit word exactly, so the shifts below push no digit
    // out.
    if (text.size() != 16) {
        fail(field, "expected 16 hexadecimal digits, got " + shownText(text));
    }
    std::uint64_t word = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            fail(field, "expected 16 hexadecimal digits, got " + shownText(text));
        }
        word = word << 4 | static_cast<std::uint64_t>(digit);
    }
    return word;
}

// highest must be a single digit, because each cell is one character and is compared with '0' +
// highest.
rules::Board boardAt(const json& object, const std::string& path, int highest) {
    const std::string field = child(path, "board");
    const json& rows = arrayAt(object, path, "board");
    const std::string expected =
        "expected " + std::to_string(rules::kBoardSize) + " digits 0 to " + std::to_string(highest);
    // Checked before the loop indexes the rows: the library does not check the index of a constant
    // array.
    if (rows.size() != rules::kBoardSize) {
        fail(field, "expected " + std::to_string(rules::kBoardSize) + " rows, got " +
                        std::to_string(rows.size()));
    }
    rules::Board board;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        const std::string at = element(field, static_cast<std::size_t>(row));
        const json& line = rows[static_cast<std::size_t>(row)];
        if (!line.is_string()) {
            fail(at, expected + ", got " + kindOf(line));
        }
        const std::string& text = line.get_ref<const std::string&>();
        if (text.size() != rules::kBoardSize) {
            fail(at, expected + ", got " + shownText(text));
        }
        for (int column = 0; column < rules::kBoardSize; ++column) {
            const char c = text[static_cast<std::size_t>(column)];
            if (c < '0' || c > '0' + highest) {
                fail(at, expected + ", got " + shownText(text));
            }
            board.set({column, row}, c - '0');
        }
    }
    return board;
}

// Each call names its own limits, and the first field out of them ends the reading.
rules::Settings settingsAt(const json& start) {
    const std::string path = "start.settings";
    const json& object = objectAt(start, "start", "settings");
    rules::Settings settings;
    settings.spiderProbability = integerAt(object, path, "spiderProbability", 0, 100);
    settings.pairPercentage = integerAt(object, path, "pairPercentage", 0, 100);
    settings.priceStep = integerAt(object, path, "priceStep", 0, kMaxPriceStep);
    settings.startPrice = integerAt(object, path, "startPrice", 0, kIntMax);
    return settings;
}

// A range the rules can draw from: 1 <= lowest <= highest <= top <= 8, start within it.
rules::ValueRange rangeAt(const json& start) {
    const std::string path = "start.range";
    const json& object = objectAt(start, "start", "range");
    rules::ValueRange range;
    // top is read first because it bounds the rest, then lowest, which bounds highest and start
    // from below. With top 5 and lowest 3, a highest of 2 fails as not within 3 to 5.
    range.top = integerAt(object, path, "top", 1, 8);
    range.lowest = integerAt(object, path, "lowest", 1, range.top);
    range.highest = integerAt(object, path, "highest", range.lowest, range.top);
    range.start = integerAt(object, path, "start", range.lowest, range.top);
    // Unlike the others this may be 0, and it is not held to lowest.
    range.lastDrawn = integerAt(object, path, "lastDrawn", 0, range.top);
    return range;
}

rules::Random randomAt(const json& start) {
    const std::string path = "start.random";
    const json& object = objectAt(start, "start", "random");
    const std::uint64_t seed = hexWord(member(object, path, "seed"), child(path, "seed"));
    const json& words = arrayAt(object, path, "state");
    const std::string field = child(path, "state");
    rules::Random::State state{};
    // The count must match before the loop, which indexes the file's array by the size of the
    // state.
    if (words.size() != state.size()) {
        fail(field, "expected 4 words, got " + std::to_string(words.size()));
    }
    bool anySet = false;
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] = hexWord(words[i], element(field, i));
        anySet = anySet || state[i] != 0;
    }
    // No seed gives it, and from it the source draws only zeros.
    if (!anySet) {
        fail(field, "all four words are zero");
    }
    rules::Random random;
    // The seed and the current words are restored together, so the source goes on from the
    // recorded point rather than from the seed's beginning.
    random.restore(seed, state);
    return random;
}

rules::Compound compoundAt(const json& start, const rules::ValueRange& range) {
    const std::string path = "start.compound";
    const json& object = objectAt(start, "start", "compound");
    const json& dice = arrayAt(object, path, "dice");
    const std::string field = child(path, "dice");
    // Tested before anything is stored: the size is narrowed to eight bits and the loop writes one
    // value per die. An empty array is allowed and gives a compound of size 0.
    if (dice.size() > 2) {
        fail(field, "expected no die, one or two, got " + std::to_string(dice.size()));
    }
    rules::Compound compound;
    compound.size = static_cast<std::uint8_t>(dice.size());
    for (std::size_t i = 0; i < dice.size(); ++i) {
        // The narrowing loses nothing, as rangeAt has held top to 8 or less.
        compound.values[i] =
            static_cast<std::uint8_t>(integer(dice[i], element(field, i), 1, range.top));
    }
    compound.turn = static_cast<std::uint8_t>(integerAt(object, path, "turn", 0, 3));
    return compound;
}

rules::GameState startAt(const json& root) {
    const json& start = objectAt(root, "", "start");
    rules::GameState state;
    state.settings = settingsAt(start);
    // The range has to come before the board and the compound: its top is the highest value that
    // their cells and dice may have.
    state.range = rangeAt(start);
    state.board = boardAt(start, "start", state.range.top);
    state.random = randomAt(start);
    state.compound = compoundAt(start, state.range);
    state.score = integerAt(start, "start", "score", 0, kIntMax);
    state.merges = integerAt(start, "start", "merges", 0, kIntMax);
    state.coins = integerAt(start, "start", "coins", 0, kIntMax);
    state.bombs = integerAt(start, "start", "bombs", 0, kMaxBombs);
    state.hammerPrice = integerAt(start, "start", "hammerPrice", 0, kIntMax);
    state.trashPrice = integerAt(start, "start", "trashPrice", 0, kIntMax);
    state.over = boolAt(start, "start", "over");
    return state;
}

std::vector<rules::Action> actionsAt(const json& root) {
    const json& list = arrayAt(root, "", "actions");
    // Refused before the reserve below, so the length of the file's list cannot ask for more
    // memory than kMaxActions entries.
    if (list.size() > kMaxActions) {
        fail("actions", "more than " + std::to_string(kMaxActions) + " actions (" +
                            std::to_string(list.size()) + ")");
    }
    std::vector<rules::Action> actions;
    actions.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = element("actions", i);
        if (!list[i].is_string()) {
            fail(field, "expected an action as text, got " + kindOf(list[i]));
        }
        const std::string& text = list[i].get_ref<const std::string&>();
        ParsedAction parsed = parseAction(text);
        if (!parsed.action) {
            // parseAction leaves the text out of its problem, so it is added here, cut and made
            // printable. The action dd at index 3 gives: actions[3]: "dd": and then the reason.
            fail(field, shownText(text) + ": " + parsed.problem);
        }
        actions.push_back(*parsed.action);
    }
    return actions;
}

Result resultAt(const json& root) {
    const json& object = objectAt(root, "", "result");
    Result result;
    result.score = integerAt(object, "result", "score", 0, kIntMax);
    result.coins = integerAt(object, "result", "coins", 0, kIntMax);
    result.merges = integerAt(object, "result", "merges", 0, kIntMax);
    // The result carries no range of its own, so any digit passes; the start's board is held to
    // its range's top instead.
    result.board = boardAt(object, "result", 9);
    result.over = boolAt(object, "result", "over");
    return result;
}

// Whether `text` opens more than `limit` arrays and objects inside each other, counted outside
// strings before the parser builds anything.
bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string, while in two backslashes and a quote the second backslash is the skipped one
            // and the quote does end it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket too many: with a limit of 2, the third opening one in a
            // row returns true.
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // Kinds of bracket are not matched, and a stray closing one takes the count below
            // zero. That is left to the parser, which stops with an error at such a bracket.
            --depth;
        }
    }
    return false;
}

// A parser's message as one printable line.
std::string printable(std::string_view text) {
    std::string line;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The message may repeat bytes of the file, so line breaks, control characters and
        // anything beyond ASCII become question marks. The length stays the same.
        line += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return line;
}

Replay replayOf(const json& root) {
    if (!root.is_object()) {
        // Thrown directly, since the root has no field name for fail to put in front.
        throw Fault{"expected a replay (a JSON object), got " + kindOf(root)};
    }
    // Both versions are checked before the other fields, so a file of another version is refused
    // for that and not for a field it lacks or holds differently.
    const int format = integerAt(root, "", "format", 0, kIntMax);
    if (format != kFormatVersion) {
        fail("format", "version " + std::to_string(format) + " is not one this program reads (" +
                           std::to_string(kFormatVersion) + ")");
    }
    Replay replay;
    replay.rulesVersion = integerAt(root, "", "rules", 0, kIntMax);
    if (replay.rulesVersion != rules::kRulesVersion) {
        fail("rules", "recorded under rules version " + std::to_string(replay.rulesVersion) +
                          "; this program plays version " + std::to_string(rules::kRulesVersion));
    }
    replay.start = startAt(root);
    replay.actions = actionsAt(root);
    replay.result = resultAt(root);
    return replay;
}

}  // namespace

Result resultOf(const rules::GameState& state) {
    // The values follow the order in which Result declares its members. The first three are all
    // int, so swapping two of them would still compile.
    return {state.score, state.coins, state.merges, state.board, state.over};
}

// The outer object is put together by hand to control the line breaks, and only the start and the
// result go through the JSON library. No limit is checked here: a replay with more than
// kMaxActions actions is written, but readReplay refuses it.
std::string writeReplay(const Replay& replay) {
    std::string text = "{\"format\":" + std::to_string(kFormatVersion) +
                       ",\"rules\":" + std::to_string(replay.rulesVersion) +
                       ",\n\"start\":" + startJson(replay.start).dump() + ",\n\"actions\":[";
    for (std::size_t i = 0; i < replay.actions.size(); ++i) {
        // Chooses what goes before each action: a line break before the first, a comma and a line
        // break before numbers 20, 40 and so on (counted from 0), and a plain comma before the
        // rest. No comma follows the last one, which JSON would not allow.
        text += i == 0 ? "\n" : i % kActionsPerLine == 0 ? ",\n" : ",";
        text += "\"" + actionText(replay.actions[i]) + "\"";
    }
    text += "\n],\n\"result\":" + resultJson(replay.result).dump() + "}\n";
    return text;
}

ReplayRead readReplay(std::string_view text) {
    // The size comes first because the checks after it scan the whole text. The shift by 20 turns
    // bytes into MiB for the message.
    if (text.size() > kMaxFileBytes) {
        return {std::nullopt, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"};
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return {std::nullopt, "empty"};
    }
    // Must run before json::parse, which builds the tree that this limit is meant to bound.
    if (nestedDeeperThan(text, kMaxNesting)) {
        return {std::nullopt, "nested deeper than " + std::to_string(kMaxNesting) +
                                  " arrays and objects: not a replay"};
    }
    // Declared outside the try blocks because the second one reads what the first one parsed.
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {
        return {std::nullopt, "not JSON: " + printable(error.what())};
    }
    try {
        return {replayOf(root), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.message};
    }
}

ReplayRead readReplayFile(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code reports failures without throwing. It follows symbolic
    // links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        return {std::nullopt, "cannot be read: no such file"};
    }
    // Tested before opening, since opening a pipe, for one, could wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        return {std::nullopt, "cannot be read: not a regular file"};
    }
    // Binary mode keeps the bytes as they are, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, "cannot be read: it cannot be opened"};
    }
    // One byte more than the limit is enough to tell: a file of exactly kMaxFileBytes passes, and
    // a longer one fills the buffer and is refused by readReplay without the rest being read.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags on a normal read, so only the bad
    // flag counts as an error.
    if (in.bad()) {
        return {std::nullopt, "cannot be read: a read failed"};
    }
    // Drops the unused zero bytes behind what was read; left in, they would reach the parser as
    // part of the text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readReplay(text);
}

}  // namespace replay
