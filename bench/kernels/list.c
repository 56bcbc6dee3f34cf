/* A singly linked list in a pool of records: built in a shuffled order,
   walked for a sum, searched by key, cut down and kept sorted by insertion
   (loads through pointers, pointer compares, stores of links). */
#include "bench/bench.h"

#define NODES 400

struct Node {
    struct Node *next;
    u16 key;
    u16 value;
};

static struct Node pool[NODES];

static u32 Walk(struct Node *head) {
    u32 sum = 0;
    u16 position = 0;
    for (; head; head = head->next) sum += (u32)head->value * ++position;
    return sum;
}

static struct Node *FindKey(struct Node *head, u16 key) {
    while (head && head->key != key) head = head->next;
    return head;
}

/* Removes the records whose key is a multiple of `step`. */
static struct Node *RemoveMultiples(struct Node *head, u16 step) {
    struct Node **link = &head;
    while (*link) {
        if ((*link)->key % step == 0)
            *link = (*link)->next;
        else
            link = &(*link)->next;
    }
    return head;
}

static struct Node *InsertSorted(struct Node *head, struct Node *node) {
    struct Node **link = &head;
    while (*link && (*link)->value < node->value) link = &(*link)->next;
    node->next = *link;
    *link = node;
    return head;
}

int main(void) {
    u16 i, x = bench_seed();
    struct Node *head = 0, *sorted = 0, *next;
    u32 sum;
    for (i = 0; i < NODES; ++i) {
        /* 117 is prime to NODES: every record once, in a shuffled order. */
        struct Node *node = &pool[(u16)(i * 117u) % NODES];
        x = (u16)(x * 25173u + 13849u);
        node->key = i;
        node->value = (u16)(x >> 4);
        node->next = head;
        head = node;
    }
    sum = Walk(head);
    for (i = 0; i < NODES; i = (u16)(i + 37)) {
        struct Node *found = FindKey(head, i);
        sum = sum * 3 + (found ? found->value : 0);
    }
    head = RemoveMultiples(head, 3);
    sum ^= Walk(head);
    for (; head; head = next) {
        next = head->next;
        sorted = InsertSorted(sorted, head);
    }
    sum += Walk(sorted);
    bench_checksum("list", sum);
    return 0;
}
