/*
 * Runs short report forms on a small sample design and compares the text they print, and the
 * problem they raise, with what is expected. The fixture draws the design, and Expect feeds it a
 * table of cases, each a form with its text. Shared opening lines narrow or sort the devices and
 * signals, so that a case shows just the words it is about. What a test needs in the design, such
 * as attributes or pin numbers, is set before its table runs. Checks that text alone can't show
 * read the host afterwards: its alerts, created files and closed designs.
 */
#include "platform/clock.h"
#include "resources/report/ids.h"
#include "tests/modules/report/report_test.h"
#include "tests/support/file_faults.h"

namespace report {
namespace {

using testing::ElementsAre;

struct Case {
    std::string form, text;
    // A case that gives just a form and its text thereby also demands that no problem is raised.
    Problem problem = Problem::None;
};

class FormWords : public ReportTest {
protected:
    FormWords() {
        DrawSample();
        SxmAttrSetObjValueByName(*design, "Designer", "Ada");
    }

    // Cases run in order, and the sample is not redrawn between them. A fatal problem hides a
    // warning in the comparison.
    void Expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(Report(c.form), c.text) << c.form;
            EXPECT_EQ(problems.fatal != Problem::None ? problems.fatal : problems.warning,
                      c.problem)
                << c.form;
        }
    }

    // The name must be one in the design, since the result of the lookup is dereferenced at once.
    DeviceRec& Device(std::string_view name) {
        return *SxmLookDevByName(*design, kAllPages, nullptr, name);
    }

    const std::string byName = "$SORT $DEVICES $DEVNAME\n";
    const std::string onlyU1 = "$FIND $DEVICES $DEVNAME(U1)\n";
    // Numbering the pins first lets the listings show numbers: NET1 joins U1-1 and U2-3.
    const std::string onlyNet1 = "$AUTONUMBER(3)\n$FIND $SIGNALS $SIGNAME(NET1)\n";
    // The sort must precede the listing: devices are combined by type, and unsorted ones raise an
    // alert instead.
    const std::string allUs =
        "$COMBDEVSON\n$FIND $DEVICES $TYPENAME(74##)\n$SORT $DEVICES $TYPENAME\n";
};

// A brace comment may nest and span lines, and the line end after it goes too, so the first case
// prints "ac". A missing include is passed over unless it has $PROMPT, which ends the form. The
// saved state holds the selection as well as the settings: after $RESTORESTATE only NET1 is listed
// again.
TEST_F(FormWords, TextCommentsAndBlocks) {
    host.folder.Write("_part.rfm", "in &Designer\r\n");
    host.folder.Write("_Ada.rfm", "{raw} $DATE^I\n");
    Expect({
        {"{a {nested}\ncomment}\na{b}c\n\n$UNKNOWN \\$DATE \\{^L\xE9\n",
         "ac\n\n$UNKNOWN $DATE {\f\xE9\n"},
        {"$NOTES\nhidden\n$ENDNOTES\n$QUIT\n$CONVPRIMSON\n$CONVPRIMSOFF\n$FILECREATOR(x)\n"
         "$LINETERMINATOR(;)\n$LINEFORMAT $PAGE\n$EVENTFORMAT $SIGTIME\n&Designer$PAGEINFO "
         "&(None).\n",
         "Ada .\n"},
        {"$IF(&Designer)\na\n$ELSE\nb\n$ENDIF\nc\n", "a\nc\n"},
        {"$IF(&None)\n$IF(&Designer)\na\n$ELSE\nb\n$END\n$DEVICES$IF(&V)$ENDIF\n$ELSE\nc\n$"
         "END\nd\n",
         "c\nd\n"},
        {"$INCLUDE(part.rfm)\n$INCLUDE(missing.rfm)\n$INCLUDE $RAW (&Designer.rfm)\nz\n",
         "in Ada\n{raw} $DATE\t\nz\n"},
        {"a\n$INCLUDE(missing.rfm) $PROMPT\nb\n", "a\n"},
        {"$UNNAMEDSIGS(x)\n$SAVESTATE\n$UNNAMEDSIGS(y)\n$RESTORESTATE\n$RESTORESTATE\n"
         "$NULLSIGSOFF\n$FIND $SIGNALS $NOT $SIGNAME\n$SIGNALS$SIGNAME\n",
         "x\n"},
        {onlyNet1 + "$SAVESTATE\n$FIND $SIGNALS\n$RESTORESTATE\n$SIGNALS$PINS\n", "U1-1 U2-3\n"},
    });
}

TEST_F(FormWords, FieldsAndPages) {
    // A fixed zone and clock make the date words repeatable: 1,000,000,000 seconds after the epoch
    // is 01:46:40 UTC on 9 September 2001.
    setenv("TZ", "UTC", 1);
    tzset();
    platform::SetCalendarTime(1'000'000'000);
    // $COL only moves forward: after b in column 5, $COL(2) adds nothing and c follows at once.
    // Header lines count among the rows, yet a header of two lines on a page of one row still lets
    // a line of text through.
    Expect({
        {"$DATE|$TIME|$EDIFDATE\n",
         "Sunday, September 09, 2001|01:46 AM|2001 September 09 01 46 40\n"},
        {"$FILENAME $DESIGNNAME $CIRCUITNAME$NEWLINE$COL(1)a$COL(5)b$COL(2)c\n",
         "Sample.cct Sample Sample\na   bc\n"},
        {"$CHANGECOUNT\n", std::to_string(design->revision) + "\n"},
        {"$NULLSIGSOFF\n$AUTONUMBER(3)\n$SIGNALS$IF(&None)$PINS\n$SIGCOUNT $DEVCOUNT $PINCOUNT\n",
         "3 4 6\n"},
        {allUs + "$DEVCOUNT\n$COMBDEVSOFF\n$DEVCOUNT\n", "1\n3\n"},
        {"$ROWS(2)\n$PAGELENGTH(3)\n$HEADER\n-$PAGE-\n$ENDHEADER\na\nb\n",
         "-1-\na\n\n-2-\nb\n\n-3-\n"},
        {"$LINESUSED(2)\n$PAGELENGTH(0)\na\nb\nc\n$NEWPAGE\n", "a\nb\fc\n\f"},
        {"$ROWS(1)\n$PAGELENGTH(1)\n$HEADER\n1\n2\n$END\na\n", "1\n2\na\n1\n2\n"},
    });
}

// Names sort by number, U2 before U10, unless $LEXICAL is given. A $FIND starts afresh unless
// $NOCLEAR makes it narrow the last one: U# without a Value leaves U2 and U10, and dropping the
// selected U2 leaves U10.
TEST_F(FormWords, SortingAndFinding) {
    const std::string names = "$DEVICES$DEVNAME\n";
    SxmSetInfo(&Device("U2"), info::kSelected, true);
    Expect({
        {byName + names, "TP1\nU1\nU2\nU10\n"},
        {"$SORT $DEVICES $LEXICAL $DEVNAME\n" + names, "TP1\nU1\nU10\nU2\n"},
        {"$SORT $DEVICES $DESCENDING $POSY $ASCENDING $NUMERIC $POSX\n" + names,
         "TP1\nU10\nU2\nU1\n"},
        {byName + "$SORT $DEVICES $PAGE\n" + names, "U1\nU2\nU10\nTP1\n"},
        {"$SORT $DEVICES &Value $DEVHIERNAME\n" + names, "U1\nTP1\nU2\nU10\n"},
        {"$FIND $DEVICES $DEVNAME(U#) $NOT &Value\n$FIND $NOCLEAR $DEVICES $NOT $SELECTED\n" +
             names,
         "U10\n"},
        {"$FIND $DEVICES &Value(f?st*)\n" + names + "$FIND $DEVICES $ISPORT\n" + names, "U1\n"},
        {"$SORT $DEVICES $TYPENAME\n$FIND $NOCLEAR $DEVICES $NOT $COUNT\n" + names, "TP1\n"},
        {"$FIND $SIGNALS $NUMPINS\n$SORT $SIGNALS $SIGNAME\n$SIGNALS$SIGSEQ(5) $SIGNAME\n",
         "5 C\n6 NET1\n7 unnamed\n"},
        {"$UNCONNPINSOFF\n$COMBSIGSON\n$SORT $SIGNALS $PINCOUNT\n$SIGNALS$COUNT $SIGNAME\n",
         "3 C NET1 unnamed\n"},
    });
}

TEST_F(FormWords, DeviceLines) {
    SxmAttrSetObjValueByName(Device("U1"), "PinSequence", "B, A");
    // U2 alone has a Part. $USERNUM prints its # as 008, while $ATTRNUM(5) numbers the empty
    // fields 5, 6 and 7 around it and uses up no number on U2.
    SxmAttrSetObjValueByName(Device("U2"), "Part", "N#");
    Expect({
        {onlyU1 + "$DEVICES$POSX $POSY $ORIENT $NUMPINS $NUMINPS $NUMOUTS $PAGE $DEVTOKEN "
                  "$DEVSEQ(7) $PRIMNAME\n",
         "2800 0 E1 3 2 1 1 3 7 NAND(2)\n"},
        {onlyU1 + "$DEVICES$PINS|$PINS(&PinSequence)|$PINS(x)|$PINCOUNT\n",
         "NET1 C unnamed|C NET1|x|3\n"},
        {onlyU1 + "$DEVPINSEQUENCE &PinSequence\n$PINTYPEFORMAT IN\n$SIGNALFORMAT "
                  "$PINNAME:$TYPE:$DIR:$SYSPIN:$PINSEQ(1)\n"
                  "$DEVICES$SIGNALS $DEVPINFORMAT($IF(&Value)y$ELSEn$END.$IFPORTp$END)$PINS\n",
         "B:IN:W1:2:1 A:IN:W1:1:2 y. y.\n"},
        {byName + "$DEVICES$DEVNAME$IF(&Value)=&Value$ENDIF;\n", "TP1;\nU1=fast one;\nU2;\nU10;\n"},
        {allUs + "$DEVICES$USECOUNT $SINGLE$COUNT\n", "3 1\n"},
        {byName + "$USERNUM # 008\n$DEVICES&Part\n$ATTRNUM(5) &Part\n$DEVICES&Part\n",
         "\n\nN008\n\n5\n6\nN#\n7\n"},
        {onlyNet1 + "$FIND $NOCLEAR $DEVICES $DEVNAME(U1)\n$DEVICES$PINS\n$UNSELECTEDPINS $ON "
                    "$NOWARN\n$DEVICES$PINS\n",
         "NET1 #unselected #unselected\nNET1 C unnamed\n", Problem::UnselectedSignal},
    });
}

// With a width of 9, "7400: U1" takes 8 columns, so each further name starts a new line, and
// $CONTREPEATON puts the type in front of it again.
TEST_F(FormWords, LongListsAreSeparatedAndContinued) {
    const std::string line = "$DEVICES$TYPENAME: $DEVNAME\n";
    Expect({
        {allUs + "$TABFIELDSON\n" + line + "$ITEMSEPARATOR(, )\n" + line,
         "7400: U1\tU2\tU10\n7400: U1, U2, U10\n"},
        {allUs + "$ALIGNCOLSON\n$SPACE(4)\n" + line, "7400: U1  U2  U10\n"},
        {allUs + "$MAXITEMSPERLINE(2)\n$CONTEND( \\\\)\n$CONTSTART(+)\n" + line,
         "7400: U1 U2 \\\n+U10\n"},
        {allUs + "$LINEWIDTH(9)\n$SPACE(2)\n$CONTREPEATON\n" + line,
         "7400: U1\n7400: U2\n7400: U10\n"},
        {onlyNet1 + "$MAXITEMSPERLINE(1)\n$REPEATITEMON\n$SIGNALS$PINS\n", "U1-1\n U1-1\n U2-3\n"},
    });
}

TEST_F(FormWords, SignalLines) {
    // The two open pins get the numbers 1000 and 1001, and the shared name makes their signals
    // one, listed on a single line. Its blank and dot test the EDIF names, which write them as the
    // decimal codes 032 and 046.
    for (const int pin : {1, 2}) {
        PinRec& open = *Device("U10").Pin(pin);
        SxmSetInfo(&open, info::kPinNumber, std::to_string(999 + pin));
        SxmSetSigName(open.signal, "a b.c", {.show = true});
    }
    const std::string both = "$FIND $SIGNALS $SIGNAME(a*)\n";
    Expect({
        {both + "$SIGNALS$PINS $PAGE\n$COMBPINSON\n$SIGNALS$PINS\n",
         "U10-1000 U10-1001 1\nU10-1000, 1001\n"},
        {both + "$BLANKREPLACE(-)\n$SIGNALS$SIGNAME $EDIFNAMESON$SIGNAME\n",
         "a-b.c A_032_B_046_C\n"},
        {onlyNet1 + "$SIGNALS$PINS(2) $NUMPINS $PINS(1..) $PINCOUNT\n", "U2-3 1 U1-1 U2-3 2\n"},
        {onlyNet1 + "$PINFORMAT $DEVNAME.$PINNAME/&Value\n$SIGNALS$PINS\n",
         "U1.A/fast one U2.Y/\n"},
        {"$AUTONUMBER(1)\n$ONEPINSON\n$FIND $SIGNALS $SIGNAME(C)\n$SIGNALS$PINS\n", "TP1 U1-?\n",
         Problem::UnnumberedPin},
    });
}

// A field's value is a list of pin numbers, so "7, 8" adds two pins. With $DESIGNSIGSOURCE the
// design's field names the device field to read, and that name becomes the signal's. A pin's own
// field adds to the signal that the pin is on.
TEST_F(FormWords, SourcesAddPinsThatAttributesName) {
    SxmAttrSetObjValueByName(Device("U1"), "Ground", "7, 8");
    SxmAttrSetObjValueByName(*Device("U1").Pin(1), "Also", "9");
    SxmAttrSetObjValueByName(*design, "Supplies", "Ground");
    Expect({
        {"$SIGSOURCE(GND) &Ground\n$FIND $SIGNALS $SIGSOURCE\n$SIGNALS$SIGNAME $PINS\n",
         "GND U1-7 U1-8\n"},
        {"$DESIGNSIGSOURCE &Supplies\n" + onlyU1 + "$DEVICES$PINS\n",
         "NET1 C unnamed Ground Ground\n"},
        {"$PINSIGSOURCE &Also\n" + onlyNet1 + "$SIGNALS$PINS\n", "U1-9 U1-1 U2-3\n"},
    });
    // The added signals belong to the report and must not stay in the design.
    EXPECT_EQ(SxmLookSigByName(*design, kAllPages, nullptr, "GND"), nullptr);
}

// New names follow the highest number in use, U10, so they are U11 and U12. With $REASSIGN they
// take the lowest free ones, U3 and U4. A type name is cut to 11 letters before its five digits,
// which makes 16 characters.
TEST_F(FormWords, AssignedNamesContinueTheNumberingAndNeverRepeat) {
    DevTypeRec& type = MakeType("AVeryLongTypeName", Function::Symbol, {});
    for (const int32_t v : {2800, 4200}) Add(type, "", {v, 0});
    const std::string list = "$FIND $DEVICES $TYPENAME(A*)\n" + byName + "$DEVICES$DEVNAME\n";
    Expect({
        {"$ASSIGNNAMES $DEVICES $FORMAT(U1) $PERM\n" + list, "U11\nU12\n"},
        {"$ASSIGNNAMES $DEVICES\n" + list, "U11\nU12\n"},
        {"$ASSIGNNAMES $DEVICES $REASSIGN $TYPENAME\n" + list,
         "AVeryLongTy00001\nAVeryLongTy00002\n"},
        {"$FIND $DEVICES $TYPENAME(A*)\n$ASSIGNNAMES $DEVICES $REASSIGN $FORMAT(U1)\n" + list,
         "U3\nU4\n"},
        {onlyU1 + "$ASSIGNINSTNAMES $DEVICES &Value\n$DEVICES$DEVINSTNAME $COUNTINST\n",
         "fast one00001 1\n"},
    });
}

TEST_F(FormWords, ABadFormEndsWithItsMessageAndItsFilesClosed) {
    // Including itself twice shows that the nesting limit ends the whole form: neither the second
    // include nor the line b is reached.
    host.folder.Write("_self.rfm", "$INCLUDE(self.rfm)\n$INCLUDE(self.rfm)\n");
    Expect({
        {"a\n$INCLUDE(self.rfm)\nb\n", "a\n", Problem::NestedTooDeeply},
        {"$TYPECOUNT\n", "$TYPECOUNT\n", Problem::ObsoleteTypeCount},
        {"$ATTRIBUTES\n", "$ATTRIBUTES\n", Problem::ObsoleteAttributes},
        {"$PINCOUNT\n", "0\n", Problem::PinCountWithoutListing},
        {"$SORT $CLEAR x\n", "x", Problem::ClearInSort},
        {"$UNNAMEDDEVS(0123456789abcdefXY)\n", "#XY", Problem::ArgumentTooLong},
        {"$OPENCIRCUIT(none.cct)\n$DEVICES$DEVNAME\n$DESIGNNAME.\n", ".\n"},
        {"$SAVESTATE\n$CLOSECIRCUIT\n$RESTORESTATE\n$SIGNALS$SIGNAME\n$CLOSECIRCUIT\n.\n", ".\n"},
    });
    // The last form closes twice but only one design is closed, as restoring the state does not
    // bring it back.
    EXPECT_EQ(host.closedDesigns, 1);
    Report("$COMBDEVSON\n$DEVICES\n");
    EXPECT_THAT(host.alerts, ElementsAre(res::kDevicesNotSorted));

    // The first check passes without the answer mattering; the second takes the Cancel, which ends
    // the form before c and counts as no problem.
    host.checkAnswer = CheckAnswer::Cancel;
    Expect({{"a\n$CHECK() $PURE $PHYSICAL\nb\n$CHECK(Flat?) $FLAT\nc\n", "a\nb\n"}});
}

TEST_F(FormWords, FilesNestAndADesignCannotLeadOutOfTheirFolder) {
    // Dots and slashes from a design's field become underscores, so "../x" gives "___x", while the
    // slash written in the form itself still names a folder.
    SxmAttrSetObjValueByName(*design, "Designer", "../x");
    EXPECT_EQ(Report("$FOLDER(/out)\n$CREATEREPORT $CREATOR(T) (sub/&Designer.a)\na\n"
                     "$CREATEREPORT(b)\nb\n$CLOSEREPORT\nc\n"),
              "a\nc\n");
    EXPECT_EQ(host.created.at(0).FILESTRINGGET(), "/out/sub/___x.a");
    EXPECT_EQ(host.folder.Read("_b"), "b\r\n");

    // The separator holds for the report alone and is not written into the design's field.
    Report("$FILESUFFIX(out)\n$HIERNAMESEPARATOR(!)\na\n");
    EXPECT_EQ(host.created.at(0).FILETYPEGET(), "out");
    EXPECT_NE(SxmAttrGetObjValueByName(*design, "HierNameSep"), "!");

    // Refusing the file chooser is the user's choice, so it ends the form without text and without
    // an alert.
    host.acceptChoosers = false;
    EXPECT_EQ(Report("a\n$CREATEREPORT(b)\n"), "");
    EXPECT_THAT(host.alerts, ElementsAre());
}

// The fault moves on with n until a run finishes without meeting it. Wherever it strikes, the file
// holds either the old text, and the user is told, or the whole new text; it is never left half
// written. The old text is written before the fault is set up.
TEST_F(FormWords, AFileThatCannotBeWrittenIsReportedAndKeepsItsOldText) {
    for (int n = 1;; ++n) {
        host.folder.Write("_a", "old");
        const FileFault fault(n);
        Report("$CREATEREPORT(a)\nnew");
        if (!fault.Struck()) break;
        const bool told = !host.alerts.empty() || problems.fatal == Problem::ReportFileNotClosed;
        EXPECT_EQ(host.folder.Read("_a"), told ? "old" : "new") << n;
    }
}

// $NOTES opens the notes only at the start of a line, and leading tabs are dropped. A form without
// notes gives nullopt rather than an empty string.
TEST(FormNotes, AreTheLinesBetweenTheirWords) {
    EXPECT_EQ(NotesOf(FormReader("x $NOTES\n$NOTES\nOne.\n\tTwo.\n$ENDNOTES\n")), "One.\nTwo.\n");
    EXPECT_EQ(NotesOf(FormReader("x\n")), std::nullopt);
}

}  // namespace
}  // namespace report
