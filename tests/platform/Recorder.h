/*
 * Lets tests check the order of engine callbacks. Several recorders can write to one Journal, so
 * hooks of different objects end up in a single sequence, each line reading name.hook.
 */
#pragma once
// A component that writes every hook it receives to a shared journal.
#include <string>
#include <vector>

#include "platform/Engine.h"

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    // Empties the list explicitly, since a moved-from vector has no guaranteed content.
    std::vector<std::string> take() { auto out = std::move(lines); lines.clear(); return out; }
};

class Recorder : public host::Component {
public:
    Recorder(Journal& j, std::string name) : j_(&j), name_(std::move(name)) {}
    void onCreate() override { j_->add(name_ + ".create"); }
    void onEnable() override { j_->add(name_ + ".enable"); }
    void start() override { j_->add(name_ + ".start"); }
    void update() override { j_->add(name_ + ".update"); }
    void lateUpdate() override { j_->add(name_ + ".late"); }
    void fixedUpdate() override { j_->add(name_ + ".fixed"); }
    void onDisable() override { j_->add(name_ + ".disable"); }
    void onDestroy() override { j_->add(name_ + ".destroy"); }

    // Not owned: the journal must outlive the recorder, whose onDestroy still writes to it.
    Journal* j_;
    std::string name_;
};
