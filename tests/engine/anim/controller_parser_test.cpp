/*
 * Feeds small controller documents to ParseAnimatorController and checks the two things it
 * returns, a controller and a list of error lines. Sound documents are followed into the parsed
 * lists, where states, transitions, clips and channels are referred to by index. Broken ones come
 * from a table of cases, each with the exact error line it must produce. The last test joins both
 * sides: an error in one element still leaves a controller holding the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ControllerParser.h"

namespace engine {
namespace {

TEST(ControllerParserTest, ReadsParametersLayersTransitionsAndClips) {
  ControllerParse parsed = ParseAnimatorController(R"(<animator>
  <bool name="Open" value="true"/>
  <trigger name="Go"/>
  <layer name="Base" default="B">
    <state name="A" clip="Move"/>
    <state name="B" speed="2"/>
    <transition from="A" to="B" when="Open Go" exitTime="0.5" duration="0.1"/>
    <transition from="*" to="A" when="!Open" toSelf="true"/>
  </layer>
  <layer name="Top" weight="0.25"><state name="Idle"/></layer>
  <clip name="Move" loop="true">
    <curve path="Child" property="scale" mode="constant">
      <key time="0" value="1 1 1"/>
      <key time="2" value="2 2 2" mode="linear"/>
    </curve>
    <curve path="Child" property="Image.color"><key time="0" value="1 0 0"/></curve>
    <curve path="Child" property="Image.sprite"><key time="0" value="Texture/Ui/Frame"/></curve>
    <event time="1.5" call="Num" int="3"/>
    <event time="0.5" cue="Half"/>
  </clip>
</animator>)",
                                                   "Test");
  // The message is built only when the check fails, so front() is not called on an empty list.
  // ASSERT leaves the test at once, which keeps the lines below from using the result of a failed
  // parse.
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  const AnimatorController& c = *parsed.controller;

  ASSERT_EQ(c.parameters.size(), 2u);
  EXPECT_EQ(c.parameters[0].kind, ParameterKind::Bool);
  EXPECT_TRUE(c.parameters[0].defaultValue);
  EXPECT_EQ(c.parameters[1].kind, ParameterKind::Trigger);

  ASSERT_EQ(c.layers.size(), 2u);
  const Layer& base = c.layers[0];
  // State references are positions in the layer's list in document order: A is 0 and B is 1. B has
  // no clip and holds -1 in place of a clip index.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(base.states[1].speed, 2);
  EXPECT_EQ(base.states[1].clip, -1);
  // Transitions live in one list per layer, and a state holds indices into it. The one from "*"
  // belongs to no single state, so A lists one entry and the other is reached through
  // anyStateTransitions.
  ASSERT_EQ(base.states[0].transitions.size(), 1u);
  const Transition& ab = base.transitions[base.states[0].transitions[0]];
  EXPECT_EQ(ab.to, 1);
  ASSERT_EQ(ab.conditions.size(), 2u);
  // Blanks in the when attribute separate conditions, which keep their order. The kind follows
  // from the declared parameter: Open is a bool and gives IsTrue, Go is a trigger, and "!Open" in
  // the other transition gives IsFalse.
  EXPECT_EQ(ab.conditions[0].kind, Condition::Kind::IsTrue);
  EXPECT_EQ(ab.conditions[1].kind, Condition::Kind::Trigger);
  // 0.5 has an exact binary form and can be compared directly; 0.1 has none, so the duration needs
  // a tolerant comparison.
  EXPECT_EQ(ab.exitTime, 0.5f);
  EXPECT_FLOAT_EQ(ab.duration, 0.1f);
  ASSERT_EQ(base.anyStateTransitions.size(), 1u);
  const Transition& any = base.transitions[base.anyStateTransitions[0]];
  EXPECT_EQ(any.from, Transition::anyState);
  EXPECT_EQ(any.conditions[0].kind, Condition::Kind::IsFalse);
  EXPECT_TRUE(any.toSelf);
  EXPECT_FLOAT_EQ(c.layers[1].weight, 0.25f);

  const AnimationClip& move = c.clips[0];
  EXPECT_TRUE(move.loop);
  // The last key is at 2 and the last event at 1.5, so the later of the two gives 2.
  EXPECT_EQ(move.length, 2) << "length defaults to the last key or event";
  // Interpolation is decided key by key: the first key inherits constant from the curve, the
  // second overrides it with linear.
  EXPECT_TRUE(move.curves[0].keys[0].constant) << "the curve's mode is its keys' default";
  EXPECT_FALSE(move.curves[0].keys[1].constant);
  EXPECT_EQ(move.curves[1].keys[0].value.f[3], 1) << "a colour without alpha is opaque";
  EXPECT_EQ(c.sprites, std::vector<std::string>{"Texture/Ui/Frame"});
  // The three channels are scale, Image.color and Image.sprite on the same child; a second key in
  // a curve adds no channel.
  ASSERT_EQ(c.channels.size(), 3u);
  EXPECT_EQ(c.channels[0].path, "Child");
  ASSERT_EQ(move.events.size(), 2u);
  EXPECT_EQ(move.events[0].cue, "Half") << "events are kept in time order";
  // The event at 1.5 s was written first but comes second after ordering. std::get throws if the
  // variant holds another type, so this also checks that the argument was kept as an int.
  EXPECT_EQ(std::get<int>(move.events[1].arg), 3);
}

// A channel is identified by path and property together. Four curves give three channels here: the
// scale of F, used by both clips, the scale of G and the rotation of F.
TEST(ControllerParserTest, CurvesOfOnePropertyShareOneChannelAcrossClips) {
  ControllerParse parsed = ParseAnimatorController(R"(<animator>
  <clip name="A"><curve path="F" property="scale"><key time="0" value="1 1 1"/></curve></clip>
  <clip name="B">
    <curve path="F" property="scale"><key time="0" value="2 2 2"/></curve>
    <curve path="G" property="scale"><key time="0" value="2 2 2"/></curve>
    <curve path="F" property="rotation"><key time="0" value="90"/></curve>
  </clip>
</animator>)",
                                                   "Test");
  ASSERT_TRUE(parsed.errors.empty());
  const AnimatorController& c = *parsed.controller;
  EXPECT_EQ(c.channels.size(), 3u);
  EXPECT_EQ(c.clips[0].curves[0].channel, c.clips[1].curves[0].channel);
}

struct BrokenCase {
  // Also becomes the test's name once everything but letters and digits is dropped, so it must
  // still be unique after that.
  const char* what;
  const char* document;
  const char* error;  // the one expected error line
};

class ControllerParserErrorTest : public testing::TestWithParam<BrokenCase> {};

// Comparing the entire list, and not just looking for the message, makes a follow-up error fail
// the case as well. The name passed in comes back at the start of the error line.
TEST_P(ControllerParserErrorTest, ReportsTheProblemWithPathAndLine) {
  ControllerParse parsed = ParseAnimatorController(GetParam().document, "Animators/Test");
  EXPECT_EQ(parsed.errors, std::vector<std::string>{GetParam().error});
}

const BrokenCase brokenCases[] = {
    {"not XML", "<animator>\n<layer name=\"a\">\n</animator>",
     "Animators/Test:3: not well-formed XML: Start-end tags mismatch"},
    {"another document", "\n<scene/>",
     "Animators/Test:2: the document must be an <animator>, not <scene>"},
    {"unknown element", "<animator>\n  <lyer name=\"L\"/>\n</animator>",
     "Animators/Test:2: unknown element <lyer>"},
    {"misspelt attribute", "<animator>\n<layer name=\"L\" wieght=\"1\"/>\n</animator>",
     "Animators/Test:2: <layer> has no attribute \"wieght\""},
    {"parameter twice", "<animator>\n<bool name=\"A\"/>\n<trigger name=\"A\"/>\n</animator>",
     "Animators/Test:3: parameter \"A\" is declared twice"},
    {"bad bool", "<animator><bool name=\"A\" value=\"yes\"/></animator>",
     "Animators/Test:1: \"value\" must be true or false, not \"yes\""},
    {"unknown property",
     "<animator><clip name=\"C\">\n<curve property=\"scal\"><key time=\"0\" "
     "value=\"1\"/></curve>\n</clip></animator>",
     "Animators/Test:2: unknown property \"scal\""},
    {"too few numbers",
     "<animator><clip name=\"C\"><curve property=\"scale\">\n<key time=\"0\" value=\"1 "
     "1\"/>\n</curve></clip></animator>",
     "Animators/Test:2: value must be three numbers, not \"1 1\""},
    {"not a number",
     "<animator><clip name=\"C\"><curve property=\"rotation\">\n<key time=\"0\" "
     "value=\"ninety\"/>\n</curve></clip></animator>",
     "Animators/Test:2: value must be one number, not \"ninety\""},
    {"a value that is no finite number",
     "<animator><clip name=\"C\"><curve property=\"scale\">\n<key time=\"0\" value=\"1 nan "
     "1\"/>\n</curve></clip></animator>",
     "Animators/Test:2: value must be three numbers, not \"1 nan 1\""},
    {"an infinite time",
     "<animator><clip name=\"C\"><curve property=\"rotation\">\n<key time=\"inf\" "
     "value=\"0\"/>\n</curve></clip></animator>",
     "Animators/Test:2: \"time\" must be a number, not \"inf\""},
    {"a float argument that is no number",
     "<animator><clip name=\"C\">\n<event time=\"0\" call=\"A\" "
     "float=\"NaN\"/>\n</clip></animator>",
     "Animators/Test:2: \"float\" must be a number, not \"NaN\""},
    {"keys out of order",
     "<animator><clip name=\"C\"><curve property=\"rotation\">\n<key time=\"1\" value=\"0\"/>\n"
     "<key time=\"0.5\" value=\"0\"/>\n</curve></clip></animator>",
     "Animators/Test:3: keys must come in rising time order"},
    {"curve without keys",
     "<animator><clip name=\"C\">\n<curve property=\"rotation\"/>\n</clip></animator>",
     "Animators/Test:2: <curve> needs at least one key"},
    {"key after the length",
     "<animator>\n<clip name=\"C\" length=\"1\"><curve property=\"rotation\"><key time=\"2\" "
     "value=\"0\"/>"
     "</curve></clip></animator>",
     "Animators/Test:2: clip \"C\" has keys or events after its length 1"},
    {"event with call and cue",
     "<animator><clip name=\"C\">\n<event time=\"0\" call=\"A\" cue=\"B\"/>\n</clip></animator>",
     "Animators/Test:2: <event> needs either a call or a cue"},
    {"event with two arguments",
     "<animator><clip name=\"C\">\n<event time=\"0\" call=\"A\" int=\"1\" "
     "string=\"x\"/>\n</clip></animator>",
     "Animators/Test:2: an event takes one argument: int, float or string"},
    {"bad int argument",
     "<animator><clip name=\"C\">\n<event time=\"0\" call=\"A\" int=\"1.5\"/>\n</clip></animator>",
     "Animators/Test:2: \"int\" must be a whole number, not \"1.5\""},
    {"state twice",
     "<animator><layer name=\"L\">\n<state name=\"S\"/>\n<state name=\"S\"/>\n</layer></animator>",
     "Animators/Test:3: state \"S\" is declared twice in layer \"L\""},
    {"state of an unknown clip",
     "<animator><layer name=\"L\">\n<state name=\"S\" clip=\"Nope\"/>\n</layer></animator>",
     "Animators/Test:2: state \"S\" names no clip: \"Nope\""},
    {"negative speed",
     "<animator><layer name=\"L\">\n<state name=\"S\" speed=\"-1\"/>\n</layer></animator>",
     "Animators/Test:2: \"speed\" must not be below 0"},
    {"transition to an unknown state",
     "<animator><bool name=\"B\"/><layer name=\"L\"><state name=\"S\"/>\n<transition from=\"S\" "
     "to=\"T\" when=\"B\"/>\n"
     "</layer></animator>",
     "Animators/Test:2: no state \"T\" in layer \"L\""},
    {"unknown parameter",
     "<animator><layer name=\"L\"><state name=\"S\"/>\n<transition from=\"S\" to=\"S\" "
     "when=\"Nope\"/>\n</layer></animator>",
     "Animators/Test:2: no parameter \"Nope\""},
    {"negated trigger",
     "<animator><trigger name=\"T\"/><layer name=\"L\"><state name=\"S\"/>\n<transition from=\"S\" "
     "to=\"S\" when=\"!T\"/>\n"
     "</layer></animator>",
     "Animators/Test:2: trigger \"T\" cannot be negated"},
    {"transition that never waits",
     "<animator><layer name=\"L\"><state name=\"S\"/>\n<transition from=\"S\" "
     "to=\"S\"/>\n</layer></animator>",
     "Animators/Test:2: a transition needs a condition or an exit time"},
    {"any-state transition without a condition",
     "<animator><layer name=\"L\"><state name=\"S\"/>\n<transition from=\"*\" to=\"S\" "
     "exitTime=\"1\"/>\n</layer></animator>",
     "Animators/Test:2: a transition from any state needs a condition"},
    {"unknown default state",
     "<animator>\n<layer name=\"L\" default=\"X\"><state name=\"S\"/></layer></animator>",
     "Animators/Test:2: default state \"X\" is not a state of layer \"L\""},
};

INSTANTIATE_TEST_SUITE_P(Broken, ControllerParserErrorTest, testing::ValuesIn(brokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           std::string name;
                           // GoogleTest allows no blanks or punctuation in a parameterised test's
                           // name, so "not XML" becomes "notXML". The cast is needed because
                           // isalnum is undefined for a negative char value.
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Blanks around a number or bool are ignored, a leading plus is accepted, and a comma may stand
// between the numbers of a value: " -2, +3 0 " reads as -2, 3 and 0.
TEST(ControllerParserTest, NumbersMayHaveBlanksAroundThemAndASign) {
  ControllerParse parsed = ParseAnimatorController(R"(<animator>
  <bool name="On" value=" true "/>
  <layer name="Base" weight=" +0.5 "><state name="A" clip="C"/></layer>
  <clip name="C">
    <curve property="position"><key time=" +1 " value=" -2, +3 0 "/></curve>
    <event time="0" call="A" int=" -4 "/>
  </clip>
</animator>)",
                                                   "Test");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  const AnimatorController& c = *parsed.controller;
  EXPECT_TRUE(c.parameters[0].defaultValue);
  EXPECT_FLOAT_EQ(c.layers[0].weight, 0.5f);
  const CurveKey& key = c.clips[0].curves[0].keys[0];
  EXPECT_FLOAT_EQ(key.time, 1);
  EXPECT_FLOAT_EQ(key.value.f[0], -2);
  EXPECT_FLOAT_EQ(key.value.f[1], 3);
  EXPECT_EQ(std::get<int>(c.clips[0].events[0].arg), -4);
}

// A broken element costs only itself here: the transition to Nowhere is reported and dropped,
// while both states and the transition to B stay. A caller can thus get errors and a controller
// together, so a non-null controller alone does not mean the document was free of errors.
TEST(ControllerParserTest, KeepsWhatCanBeReadAroundABrokenElement) {
  ControllerParse parsed = ParseAnimatorController(R"(<animator>
  <bool name="On"/>
  <layer name="Base">
    <state name="A"/>
    <state name="B"/>
    <transition from="A" to="Nowhere" when="On"/>
    <transition from="A" to="B" when="On"/>
  </layer>
</animator>)",
                                                   "Test");
  ASSERT_EQ(parsed.errors.size(), 1u);
  ASSERT_TRUE(parsed.controller);
  const Layer& base = parsed.controller->layers.at(0);
  EXPECT_EQ(base.states.size(), 2u);
  EXPECT_EQ(base.transitions.size(), 1u);
}

}  // namespace
}  // namespace engine
