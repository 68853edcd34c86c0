/*
 * Reads a form step by step and either writes its text to the report or lets its words act on the
 * run. Two stacks steer this: the forms being read, with an included form above the one that
 * includes it, and the levels of blocks, whose top says whether text and words take effect.
 * Reading ends when either stack is empty or the run must stop. Header and circuit blocks do not
 * run where they are met: a copy of the reader goes into the context, from which ReplayBlock can
 * run it.
 */
#include "modules/report/form/interpreter.h"

#include "modules/clients/records.h"
#include "modules/report/form/words.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

class Interpreter {
public:
    Interpreter(ReportRun& run, FormReader form, bool insideStatement) : run_(run) {
        sources_.push_back({std::move(form), run.paths.formFile, insideStatement});
    }

    void Run() {
        while (!sources_.empty() && !levels_.empty() && !run_.MustStop()) {
            if (Form().AtEnd()) {
                sources_.pop_back();
            } else {
                Step();
            }
        }
    }

private:
    struct FormSource {
        FormReader form;
        FilePath path;
        bool noNewline;  // at the end of the present statement
    };

    // The whole call, a conditional, or a block that is passed over.
    struct Level {
        bool executing;
        bool reachable;  // whether $ELSE can turn it on
        bool isHeader = false;
    };

    FormReader& Form() { return sources_.back().form; }
    bool Executing() const { return levels_.back().executing; }
    void SuppressNewline() { sources_.back().noNewline = true; }

    void Step() {
        FormReader& form = Form();
        if (form.AtStatementEnd()) {
            form.Advance();
            // The exchange comes first so that the flag is cleared in passed-over blocks too;
            // otherwise it would swallow the newline of a later statement.
            if (!std::exchange(sources_.back().noNewline, false) && Executing())
                run_.writer.Newline();
        } else if (form.At('$') && (TakeBlockWord(form) || TakeOtherWord(form))) {
            return;
        } else if (Executing() && form.Take("&")) {
            run_.writer.WriteLines(AttributeOf(run_.Context().design, form.TakeAttributeName()));
        } else if (const char c = form.TakeCharacter(); Executing()) {
            run_.writer.Write(c);
        }
    }

    // Block words are read even where nothing executes, so that each end word closes the level
    // that its own opening word pushed.
    bool TakeBlockWord(FormReader& form) {
        ReportContext& context = run_.Context();
        if (form.TakeEndWord()) {
            const bool wasHeader = levels_.back().isHeader;
            levels_.pop_back();
            if (wasHeader) run_.writer.WriteHeader();
        } else if (form.Take("$IF")) {
            const bool holds =
                !form.At('(') || !AttributeOf(context.design, form.TakeCondition()).empty();
            levels_.push_back({Executing() && holds, Executing()});
        } else if (form.Take("$ELSE")) {
            // An $IF that fails in an executing block pushes {false, true}, and $ELSE turns it on.
            // In a passed-over block it pushes {false, false}, and $ELSE leaves it off.
            levels_.back().executing = levels_.back().reachable && !Executing();
        } else if (form.Take("$HEADER")) {
            if (Executing()) context.header = form;
            levels_.push_back({false, false, Executing()});
        } else if (form.Take("$DEFINECIRCUIT")) {
            if (Executing()) context.circuitBlock = form;
            levels_.push_back({false, false});
        } else if (form.Take("$NOTES")) {
            SkipNotes(form);
        } else {
            return false;
        }
        SuppressNewline();
        return true;
    }

    static void SkipNotes(FormReader& form) {
        // Notes push no level: the first end word closes them, even if an $IF stands among them.
        while (!form.AtEnd() && !form.TakeEndWord()) {
            form.AtStatementEnd() ? form.Advance() : static_cast<void>(form.TakeCharacter());
        }
    }

    bool TakeOtherWord(FormReader& form) {
        const Word* word = form.TakeWord(TopLevelWords());
        const bool include = !word && form.Take("$INCLUDE");
        if (!word && !include) return false;

        const bool ownsStatement = include || word->kind != Word::Kind::Field;
        // Must come before Include, which may push or drop a source: the flag belongs to the form
        // that holds the statement.
        if (ownsStatement) SuppressNewline();
        if (!Executing()) {
            // Its statement may have conditionals of its own, which are no blocks of this level.
            if (ownsStatement) form.SkipToStatementEnd();
        } else if (include) {
            Include(ReadFileStatement(run_, form));
        } else {
            word->act(run_, form);
        }
        return true;
    }

    void Include(const FileStatement& statement) {
        FilePath path = sources_.back().path;
        if (!path.FILESTRINGSET(statement.name)) return;
        std::optional<std::string> text = run_.host.ReadForm(path);
        if (!text && statement.prompt) {
            // Without a choice, the form that holds the $INCLUDE is dropped as well, and reading
            // goes on in the one below it, if any.
            if (!run_.host.ChooseFormFile(path)) return sources_.pop_back();
            text = run_.host.ReadForm(path);
        }
        if (!text || !run_.CheckDepth(sources_.size())) return;

        run_.host.ShowStage(res::kScanningCircuit);
        if (statement.raw) {
            run_.writer.WriteLines(WithoutEscapes(*text));
        } else {
            sources_.push_back({FormReader(std::move(*text)), path, false});
        }
    }

    ReportRun& run_;
    std::deque<FormSource> sources_;
    // The first level stands for the whole call. An end word that pops it ends the run, which is
    // how a replayed block stops at its own end.
    std::vector<Level> levels_{{true, true}};
};

}  // namespace

void InterpretForm(ReportRun& run, FormReader form) {
    Interpreter(run, std::move(form), false).Run();
}

void ReplayBlock(ReportRun& run, FormReader block) {
    run.InBlock([&] { Interpreter(run, std::move(block), true).Run(); });
}

}  // namespace report
