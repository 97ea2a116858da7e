// The command-line host's edits: options read into a plan, edits typed into a Cast job in order with
// the answers scripted, and the printout of what each edit changed.
#include "vqCJobMessageList.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIPropertySetObject.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxhostEdit.h"

#include "zxRefJobDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

zxHostEditPlan planOf(const std::vector<std::string>& args) {
    zxHostEditPlan plan;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        const int used = zxTakeEditOption(args, i, plan, error);
        EXPECT_GT(used, 0) << args[i] << ": " << error;
        if (used <= 0) break;
        i += static_cast<std::size_t>(used);
    }
    return plan;
}

// Runs the plan on a new Cast job and answers the printout; the job's set is looked at by check
// before the job goes.
template <class Check> std::string run(const zxHostEditPlan& plan, int expectedResult, Check check) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIUnknown* job = nullptr;
    EXPECT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(zxApplyEdits(job, plan, out), expectedResult);
    std::string text;
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        text += static_cast<char>(c);
    std::fclose(out);
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    check(*object->getPropertySet());
    object->relRef();
    job->relRef();
    return text;
}

TEST(ZxhostEdit, OptionsAreReadIntoEditsAndAnswers) {
    const zxHostEditPlan plan = planOf(
        {"--set", "Stepfactor=0.8", "--answer", "no", "--set", "*AUFMASS=-1", "--answer", "SthTooSmall=7"});
    ASSERT_EQ(plan.mEdits.size(), 2u);
    EXPECT_EQ(plan.mEdits[0].msName, "Stepfactor");
    EXPECT_EQ(plan.mEdits[0].msValue, "0.8");
    EXPECT_EQ(plan.mEdits[1].msName, "*AUFMASS");
    ASSERT_EQ(plan.mAnswers.size(), 2u);
    EXPECT_EQ(plan.mAnswers[0].msKey, "");
    // "no" declines whatever it meets: 4 to a question that may refuse an edit, 2 to a yes/no question.
    EXPECT_EQ(plan.mAnswers[0].mnAnswer, vqCMessageUser::eAnswerDecline);
    EXPECT_EQ(plan.mAnswers[1].msKey, "SthTooSmall");
    EXPECT_EQ(plan.mAnswers[1].mnAnswer, 7);

    zxHostEditPlan bad;
    std::string error;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--set"},
                                               {"--set", "Stepfactor"},
                                               {"--set", "=1"},
                                               {"--answer", "maybe"},
                                               {"--answer", "=no"},
                                               {"--answer", "4294967300"},
                                               {"--answer", "-1"}}) {
        EXPECT_EQ(zxTakeEditOption(args, 0, bad, error), -1) << args.back();
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(zxTakeEditOption({"--inch"}, 0, bad, error), 0);
    EXPECT_TRUE(bad.empty());
}

TEST(ZxhostEdit, EditsRunInOrderAsTypedInputAndTheRefusingAnswerRefusesTheOneThatAsks) {
    const std::string out = run(planOf({"--set", "Stepfactor=0.8", "--set", "*AUFMASS=10", "--set",
                                        "Holdercheck=2", "--answer", "no"}),
                                1, [](const vqCPrPropertySet& set) {
                                    double v = 0;
                                    ASSERT_TRUE(set.getPropValueAs("Stepfactor", v));
                                    EXPECT_EQ(v, 0.8);
                                    ASSERT_TRUE(set.getPropValueAs("*AUFMASS", v));
                                    EXPECT_EQ(v, 0.0);
                                });
    EXPECT_NE(out.find("set Stepfactor=0.8: accepted\n  changed  Stepfactor: value 0.5 -> 0.8\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("set *AUFMASS=10: refused by the job's rules\n  message  asked SthTooSmall level 2 "
                       "severity 3 flags 0x8014 "
                       "answered 4: \"Stockheight must be bigger than allowance\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  changed  HoldercheckMode: flags 0x21 -> 0x20 allowed {0, 2, 4} -> {0, 2}\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("job messages: 0\n"), std::string::npos) << out;
    EXPECT_EQ(vqCMessageUser::queuedAnswers(), 0u);
    vqCJobMessageList list;
    EXPECT_EQ(list.post("Q", 2, 3, "", 0x8014), vqCMessageUser::eAnswerNo)
        << "the answers are forgotten after the edits: nobody agreed";
    EXPECT_EQ(vqCMessageUser::takeUnscripted(), std::vector<std::string>{"Q"});
}

TEST(ZxhostEdit, AnAnswerForOneKeyGoesBeforeTheAnswerForEveryKey) {
    const std::string out =
        run(planOf({"--set", "*AUFMASS=10", "--answer", "no", "--answer", "SthTooSmall=yes"}), 0,
            [](const vqCPrPropertySet& set) {
                double v = 0;
                ASSERT_TRUE(set.getPropValueAs("*AUFMASS", v));
                EXPECT_EQ(v, 10.0);
            });
    EXPECT_NE(out.find("set *AUFMASS=10: accepted\n"), std::string::npos) << out;
    EXPECT_NE(out.find("job messages: 1\n  SthTooSmall level 2 severity 3 flags 0x8014: "
                       "\"Stockheight must be bigger than allowance\"\n"),
              std::string::npos)
        << out;
}

TEST(ZxhostEdit, EditsThatCannotBeAppliedAreReportedAndFailTheRun) {
    const std::string out = run(planOf({"--set", "Nope=1", "--set", "Stepfactor=2", "--set", "Stepfactor=abc",
                                        "--set", "Tool/Diameter=3", "--set", "Stockmode=1"}),
                                1, [](const vqCPrPropertySet& set) {
                                    EXPECT_FALSE(set.exists("Nope"));
                                    EXPECT_FALSE(set.exists("Tool/Diameter"));
                                    short mode = 0;
                                    ASSERT_TRUE(set.getPropValueAs("Stockmode", mode));
                                    EXPECT_EQ(mode, 1) << "the later edits still run";
                                });
    EXPECT_NE(out.find("set Nope=1: no such parameter\n"), std::string::npos) << out;
    EXPECT_NE(out.find("set Stepfactor=2: not accepted: 2 is not allowed (allowed: > 0 and < 1)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("set Stepfactor=abc: not accepted: \"abc\" does not convert to double\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("set Tool/Diameter=3: no such parameter\n"), std::string::npos) << out;
    EXPECT_NE(out.find("set Stockmode=1: accepted\n"), std::string::npos) << out;
}

// A typed text with a NUL in it is not handed over, whatever the parameter's type, and the NUL is the
// reason given: no saved text carries a NUL, so a text parameter holding one would fail every save of
// the job. The parameters keep their values, so the job still saves.
TEST(ZxhostEdit, ATextWithANulIsNotTypedIn) {
    zxHostEditPlan plan;
    for (const char* name : {"Name", "*COMMENT"})
        plan.mEdits.push_back({name, std::string("T\0A", 3)});
    plan.mEdits.push_back({"Stepfactor", std::string("0.8\0", 4)});
    const std::string out = run(plan, 1, [](const vqCPrPropertySet& set) {
        vqCString text;
        for (const char* name : {"Name", "*COMMENT"}) {
            ASSERT_TRUE(set.getPropValueAs(name, text));
            EXPECT_EQ(text.str(), "") << name;
        }
        double v = 0;
        ASSERT_TRUE(set.getPropValueAs("Stepfactor", v));
        EXPECT_EQ(v, 0.5);
    });
    for (const char* line :
         {"set Name=T\\x00A: not accepted: \"T\\x00A\" holds a NUL character, which no saved "
          "text can carry\n",
          "set *COMMENT=T\\x00A: not accepted: \"T\\x00A\" holds a NUL character, which no "
          "saved text can carry\n",
          "set Stepfactor=0.8\\x00: not accepted: \"0.8\\x00\" holds a NUL character, which "
          "no saved text can carry\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// The host's dialog takes no input into a fixed or disabled parameter, and has a text form for the
// types the set converts no text into: bool and point.
TEST(ZxhostEdit, FixedAndDisabledParametersTakeNoInputAndBoolAndPointHaveTextForms) {
    const std::string out = run(
        planOf({"--set", "JobType=Rupp", "--set", "PofAutoCheckPrecision=0.1", "--set", "TFBPointEnable=true",
                "--set", "TFBPoint=(1, -2.5, 3)", "--set", "TFBPoint2=4 5", "--set", "TFBPointEnable2=yes"}),
        1, [](const vqCPrPropertySet& set) {
            vqCString type;
            ASSERT_TRUE(set.getPropValueAs("JobType", type));
            EXPECT_EQ(type.str(), "Cast");
            bool enabled = false;
            ASSERT_TRUE(set.getPropValueAs("TFBPointEnable", enabled));
            EXPECT_TRUE(enabled);
        });
    EXPECT_NE(
        out.find("set JobType=Rupp: refused: the parameter is fixed (flags 0x2), so it takes no input\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("set PofAutoCheckPrecision=0.1: refused: the parameter is disabled (flags 0x1), so it "
                       "takes no input\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("set TFBPointEnable=true: accepted\n  changed  TFBPointEnable: value false -> true\n"),
              std::string::npos)
        << out;
    EXPECT_NE(
        out.find(
            "set TFBPoint=(1, -2.5, 3): accepted\n  changed  TFBPoint: value (0, 0, 0) -> (1, -2.5, 3)\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("set TFBPoint2=4 5: not accepted: \"4 5\" does not convert to point\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("set TFBPointEnable2=yes: not accepted: \"yes\" does not convert to bool\n"),
              std::string::npos)
        << out;
}

// The host links a job to a reference job only where the job holds one, as a Zres or Rwrk job does,
// whatever job it follows. A job of another type would keep the link in its set alone, write a chain
// from it and lose it at the next save: the link is refused and its set gains no "Refjob".
class LinkReferenceJob : public zxRefJobDocument {};

TEST_F(LinkReferenceJob, OnlyAJobThatHoldsAReferenceJobIsLinked) {
    struct Case {
        const char* type;
        zxCycleFactoryFn factory;
        const char* refType;
        zxCycleFactoryFn refFactory;
        bool linked;
    };
    const Case cases[] = {
        {"Rupp", &vqZxNewRuppDef, "Cast", &vqZxNewCastDef, false},
        {"Cast", &vqZxNewCastDef, "Pecl", &vqZxNewPeclDef, false},
        {"Zfin", &vqZxNewZfinDef, "Zres", &vqZxNewZresDef, false},
        {"Zres", &vqZxNewZresDef, "Cast", &vqZxNewCastDef, true},
        {"Zres", &vqZxNewZresDef, "Zres", &vqZxNewZresDef, true},
        {"Rwrk", &vqZxNewRwrkDef, "Rupp", &vqZxNewRuppDef, true},
    };
    // A follower asks whether to take the reference job's parameters over: --answer yes.
    zxHostEditPlan yes;
    yes.mAnswers.push_back({std::string(), 1});
    for (const Case& c : cases) {
        zxCycleJobDef* ref = place(c.refFactory, c.refType, 1);
        zxCycleJobDef* job = place(c.factory, c.type, 2);
        EXPECT_EQ(zxSetHoldsReferenceJob(*job->cfg.mpProp), c.linked) << c.type;
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(zxLinkReferenceJob(static_cast<vqIPofStatusCheck1*>(job),
                                     static_cast<vqIPofStatusCheck1*>(ref), yes, out),
                  c.linked ? 0 : 1)
            << c.type << " on " << c.refType;
        std::fclose(out);
        EXPECT_EQ(referenceOf(job), c.linked ? ref->cfg.mpProp : nullptr) << c.type << " on " << c.refType;
        if (!c.linked) {
            EXPECT_EQ(job->cfg.mpProp->find("Refjob"), nullptr) << c.type;
        }
        mDocument->jobList().clear();
    }
    EXPECT_EQ(zxReferenceJobTypesText(), "Rwrk and Zres");
    EXPECT_FALSE(zxHoldsReferenceJob(nullptr));
}

} // namespace
