// N queens by backtracking, with the attacked columns and diagonals as bit
// masks: the count of solutions for boards of 4 to 8, the first solution
// of each in lexicographic order, and the nodes visited.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

struct Search {
    uint8_t size;
    uint8_t placed[8];  // the column of the queen in each row
    uint8_t first[8];
    uint16_t solutions;
    uint16_t nodes;
};

void Place(Search& search, uint8_t row, uint8_t columns, uint16_t leftDiagonals,
           uint16_t rightDiagonals) {
    ++search.nodes;
    if (row == search.size) {
        if (search.solutions++ == 0)
            for (uint8_t r = 0; r < search.size; ++r) search.first[r] = search.placed[r];
        return;
    }
    for (uint8_t column = 0; column < search.size; ++column) {
        uint8_t left = uint8_t(row + column), right = uint8_t(row - column + search.size - 1);
        if ((columns >> column & 1) || (leftDiagonals >> left & 1) || (rightDiagonals >> right & 1))
            continue;
        search.placed[row] = column;
        Place(search, uint8_t(row + 1), uint8_t(columns | 1 << column),
              uint16_t(leftDiagonals | 1u << left), uint16_t(rightDiagonals | 1u << right));
    }
}

// The same count by checking every earlier queen instead of masks.
bool Safe(const uint8_t* placed, uint8_t row, uint8_t column) {
    for (uint8_t r = 0; r < row; ++r) {
        int8_t across = int8_t(placed[r] - column), down = int8_t(row - r);
        if (across == 0 || across == down || across == -down) return false;
    }
    return true;
}

uint16_t CountPlainly(uint8_t size, uint8_t* placed, uint8_t row) {
    if (row == size) return 1;
    uint16_t count = 0;
    for (uint8_t column = 0; column < size; ++column) {
        if (!Safe(placed, row, column)) continue;
        placed[row] = column;
        count = uint16_t(count + CountPlainly(size, placed, uint8_t(row + 1)));
    }
    return count;
}

}  // namespace

int main() {
    static const uint16_t expected[] = {2, 10, 4, 40, 92};  // boards of 4..8
    uint32_t sum = 0, wrong = 0;
    for (uint8_t size = 4; size <= 8; ++size) {
        Search search = {};
        search.size = size;
        Place(search, 0, 0, 0, 0);
        uint8_t placed[8];
        wrong += search.solutions != expected[size - 4];
        wrong += CountPlainly(size, placed, 0) != search.solutions;
        for (uint8_t r = 0; r < size; ++r) sum = sum * 8 + search.first[r];
        sum += uint32_t(search.nodes) << 8 ^ search.solutions;
    }
    corpus::PrintChecksum("queens", sum ^ wrong << 28);
    return 0;
}
