#pragma once

// The blocks a bench stroke visits, shared by the programs that draw it and the probe that
// moves the pointer: row by row, left to right and back, one block a move, so that each move
// lands on a block that is still white.
namespace bench {

constexpr int Columns = 96;
constexpr int Rows = 80;

struct Block {
    int x;
    int y;
};

inline Block strokeBlock(int move)
{
    const int row = (move / Columns) % Rows;
    const int column = move % Columns;
    return {row % 2 ? Columns - 1 - column : column, row};
}

} // namespace bench
