/*
 * Drives an Animator through its parameter setters and getters and then counts the engine's log
 * lines, checking that an undeclared name is reported once while its value is still stored and
 * returned. Each test builds its own Engine, since the log that linesNaming searches belongs to
 * the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

using namespace host;

namespace {

int linesNaming(Engine& e, const std::string& what) {
    const auto& lines = e.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(what) != std::string::npos && l.find("not declared") != std::string::npos;
    }));
}

TEST(AnimatorParameters, AnUndeclaredNameIsReportedOnceAndStillWorks) {
    Engine e;
    e.log().echo = false;
    GameObject& o = e.scene().createObject("model");
    auto& a = o.addComponent<Animator>();
    a.declare({"play", "count"});

    a.setBool("play", true);
    a.setInteger("count", 3);
    EXPECT_TRUE(a.getBool("play"));
    EXPECT_EQ(a.getInteger("count"), 3);
    // A bare quote mark matches a report about whatever name, so zero here rules out a report for
    // both declared parameters.
    EXPECT_EQ(linesNaming(e, "\""), 0) << "declared names are quiet";

    // A mistyped name: set, read back, read again; one line names it and the object.
    a.setBool("paly", true);
    EXPECT_TRUE(a.getBool("paly"));
    EXPECT_TRUE(a.getBool("paly"));
    EXPECT_EQ(linesNaming(e, "\"paly\""), 1);
    EXPECT_EQ(linesNaming(e, "\"model\""), 1);

    // Reading an integer nobody declared or set is reported too.
    EXPECT_EQ(a.getInteger("lives"), 0);
    EXPECT_EQ(linesNaming(e, "\"lives\""), 1);
    EXPECT_FALSE(a.isDeclared("lives"));
    EXPECT_TRUE(a.isDeclared("count"));
}

TEST(AnimatorParameters, ACloneKeepsItsDeclarations) {
    Engine e;
    e.log().echo = false;
    GameObject& o = e.scene().createObject("model");
    o.addComponent<Animator>().declare({"play"});
    GameObject& copy = e.scene().instantiate(o, vec3(0), quat(1, 0, 0, 0));
    copy.getComponent<Animator>()->setBool("play", true);
    // The copy was given no declare call of its own, so silence here shows that instantiate
    // carried the declared names over from the original.
    EXPECT_EQ(linesNaming(e, "\"play\""), 0);
}

} // namespace
