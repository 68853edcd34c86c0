/*
 * Reads the forms found only in files of the older edition into a TQXConvRec, which ConversionOf
 * makes when there is first something to keep. Each reader checks the edition, then takes items
 * until the form closes or an error makes Next return false.
 */
#include "modules/drawing/files/older_forms.h"

#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"

namespace drawing {

TQXConvRec& ConversionOf(Owned<TQXConvRec>& record) {
    if (!record) record = std::make_unique<TQXConvRec>();
    return *record;
}

void ReadOlderText(FormReader& in, Owned<TQXConvRec>& record, ReadError misplaced) {
    if (!in.IsOlderEdition()) return in.Fail(misplaced);
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Text:
                ConversionOf(record).attributeText = in.Text(form, kMaxValueLength);
                break;
            case Form::OlderShownCount: ConversionOf(record).shownCount = in.Word(); break;
            // Known items that are not kept are skipped without a warning; only unexpected ones
            // give one.
            case Form::Flags:
            case Form::Rect: in.Skip(form); break;
            default: in.Skip(form, ReadWarning::InOlderText);
        }
    }
}

void ReadOlderLabel(FormReader& in, Owned<TQXConvRec>& record, ReadError misplaced) {
    if (!in.IsOlderEdition()) return in.Fail(misplaced);
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Text: ConversionOf(record).name = in.Text(form, kMaxNameLength); break;
            case Form::OlderPoints: ReadOlderPoints(in, record); break;
            case Form::Flags:
            // A bare number is already consumed by Next, so Skip has nothing more to pass over.
            case Form::Number: in.Skip(form); break;
            default: in.Skip(form, ReadWarning::InOlderLabel);
        }
    }
}

void ReadOlderPoints(FormReader& in, Owned<TQXConvRec>& record) {
    if (!in.IsOlderEdition()) return in.Fail(ReadError::OlderPoints);
    std::vector<LPNT>& places = ConversionOf(record).namePlaces;
    // A later list of points replaces an earlier one.
    places.clear();
    for (Form form; in.Next(form);) {
        // Points beyond the limit are still skipped as whole forms, so that the reader stays in
        // step.
        if (form == Form::OlderPoint && std::ssize(places) < kMaxTextFrames) {
            places.push_back(in.Point());
        } else {
            in.Skip(form);
        }
    }
}

// Stores only the number; the firstMember and nextMember pointers are not touched. There is no
// loop, because Long also takes the closing parenthesis.
void ReadOlderMember(FormReader& in, Form form, Owned<TQXConvRec>& record) {
    if (!in.IsOlderEdition()) return in.Fail(ReadError::OlderMember);
    TQXConvRec& links = ConversionOf(record);
    (form == Form::OlderFirstMember ? links.firstMemberNumber : links.nextMemberNumber) =
        in.Long(ReadError::NoMember);
}

}  // namespace drawing
