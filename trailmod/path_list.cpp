#include "trailmod/path_list.h"

#include "trailmod/near_heap.h"

namespace trailmod {

uint16_t* SplitPathList(char* text) {
    if (text[0] == '\0') return nullptr;
    uint16_t count = 1;
    for (uint16_t i = 0; text[i] != '\0'; ++i)
        if (text[i] == ';') ++count;

    uint16_t* elements = static_cast<uint16_t*>(AllocateFromHeap(uint16_t((count + 1) * 2)));
    if (elements == nullptr) EndForLackOfMemory();
    elements[count] = NoElement;

    uint16_t at = 0;
    for (uint16_t e = 0; e < count; ++e) {
        elements[e] = at;
        while (text[at] != ';' && text[at] != '\0') ++at;
        text[at++] = '\0';
    }
    return elements;
}

}  // namespace trailmod
