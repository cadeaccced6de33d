#pragma once
// A help topic: the node and warning numbers that name a warning's help files.

struct HelpTopic {
    int node = 0;
    int warning = 0;
    bool operator==(const HelpTopic&) const = default;
};
