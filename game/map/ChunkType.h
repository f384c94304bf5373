// The three kinds of track chunk.
#pragma once

enum class ChunkType : int {
    Start = 0,
    Mid = 1, // a question chunk
    End = 2,
};
