// The autoplay bot: plays levels through the input layer as a player would (the start
// tap, board taps by screen point through the real touch ray), revives up to a limit,
// leaves the win screen by a tap on its continue control, and prints one line per level
// and a summary. A level that makes no progress for 60 s of game time is a stall: a line
// naming the state and a non-zero exit status.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/math/Vector.h"

namespace Engine {
class Host;
}
class Chunk_AnswerBoard;
class GameController;

struct AutoplayOptions {
    int32_t levels = 1;
    uint32_t seed = 1;
    double accuracy = 1.0; // chance of tapping the right board
    int32_t revivals = 1; // revivals taken per level before giving up
    // When set: window screenshots of the first level at its start, during the first
    // question clip, during the first fall, on the staircase and on its top step (start.png,
    // question.png, fall.png, staircase.png, top.png, win.png).
    std::string shotsDir;
    // When set: a line per sound asked for ("sound Click at 12.345 s") and per change of the
    // music (playing, ducked, silent), in game seconds since the start.
    bool soundLog = false;
};

// A screen point (pixels, bottom-left origin) where the touch ray meets `board`; false
// when no point of it can be tapped now.
bool BoardPoint(GameController& game, Chunk_AnswerBoard& board, Engine::Vector2& point);

// Runs until `levels` levels have ended; 0 on success, 2 on a stall.
int RunAutoplay(Engine::Host& host, const AutoplayOptions& options, std::ostream& out);
