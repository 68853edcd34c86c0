/*
 * Plays a picture into a window. PicDraw brings the picture into internal order, works out where
 * its zero point falls and hands the walker's instructions one by one to a Player. Opcodes that
 * set state change the Player's own fields; the window gets a tool or font just before something
 * is drawn, and only if the state has changed or another verb is due. Coordinates become logical
 * window positions as they are read. The Player's destructor gives the window its tool and font
 * back, even if playing stops early.
 */
#include "framework/pictures/playback.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/drawing/scratch_array.h"
#include "framework/pictures/arc_angles.h"
#include "framework/pictures/opcode_walker.h"
#include "framework/pictures/stored_values.h"
#include "framework/windows/win_window.h"

namespace pict {
namespace {

// Leaves room for any picture beyond the point where it is placed.
constexpr int32_t kFarthestPlace = 1'000'000'000;

// Without a NUL, find gives npos and the whole text stays.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

int32_t ReadDistance(FieldReader& in) { return in.SignedWord() * kLogicalPerPictureUnit; }

BrushKind ReadPattern(FieldReader& in) {
    Pattern pattern = 0;
    // The first byte ends up highest, the reverse of the recorder's WritePattern.
    for (const uint8_t row : in.Bytes(sizeof pattern)) pattern = pattern << 8 | row;
    return KindOfPattern(pattern);
}

class Player {
public:
    // `origin` is where the picture's point (0, 0) lies in the window.
    Player(WinWindow& window, LPNT origin);
    ~Player();
    // A copy would reset the window's tool when it is destroyed, while the first Player may still
    // be drawing.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // False for an instruction that cannot be drawn.
    bool Play(const Instruction& instruction);

private:
    LPNT ReadPoint(FieldReader& in) const;
    LRCT ReadRect(FieldReader& in) const;

    void ChangeState(Op op, FieldReader& in);
    WinFont& Font();
    void SetFontFace(std::string_view face) { Font().face = face.substr(0, kMaxFontFaceLength); }
    Colour ReadExactColour(FieldReader& in) const;
    void StateChanged();
    void ApplyTool(Verb verb);
    void ApplyFont();

    void DrawShape(Op op, FieldReader& in);
    void DrawPolygon(FieldReader& in);
    void DrawLine(Op op, FieldReader& in);
    void DrawText(Op op, FieldReader& in);
    void PlayLongComment(OwnComment comment, FieldReader& in);
    void DrawTextBlock(FieldReader& in);
    void DrawBitmapPlaceholder(FieldReader& in);

    WinWindow& window_;
    const LPNT origin_;

    const WINTOOL savedTool_;
    WINTOOL state_;  // What the picture has said so far; the brush is its fill pattern.
    // Set by BkPat and used by the Erase verb alone; until then it is the window's brush.
    BrushKind erasePattern_;
    WINTOOL tool_;  // What the window was last given.
    // The verb that tool_ was last set up for; empty once the state has changed since.
    std::optional<Verb> appliedVerb_;

    // Most symbols have no text, so these are not copied from the window until they are needed.
    std::optional<WinFont> savedFont_;
    // Holds nothing useful until Font() has filled it, so go through Font() instead of reading it
    // directly.
    WinFont font_;
    bool fontApplied_ = false;

    int32_t cornerWidth_ = 0;
    int32_t cornerHeight_ = 0;
    // Pen and text point are window positions with the origin already added, not picture
    // coordinates.
    LPNT pen_;
    LPNT textPoint_;
    std::array<LRCT, kBoxedShapeCount> lastBoxes_;
};

Player::Player(WinWindow& window, LPNT origin)
    : window_(window),
      origin_(origin),
      savedTool_(window.WINTOOLGET()),
      state_(savedTool_),
      erasePattern_(savedTool_.brushKind),
      tool_(savedTool_),
      pen_(origin),
      textPoint_(origin) {
    // The recorder counts on this start value: it writes no FillPat if the first fill uses the
    // pen's pattern.
    state_.brushKind = AsBrushKind(state_.penKind);
    state_.penWidthScaled = true;
    // A same-shape opcode with no box before it thus draws an empty box at the picture's zero
    // point. The recorder can produce one, as its own boxes start out empty.
    lastBoxes_.fill({origin.v, origin.h, origin.v, origin.h});
}

Player::~Player() {
    window_.WINTOOLSET(savedTool_);
    // savedFont_ is set only if the picture touched the font; otherwise there is nothing to
    // restore.
    if (savedFont_) window_.WINFONTSET(*savedFont_);
}

bool Player::Play(const Instruction& instruction) {
    FieldReader in(instruction.operand);
    const Op op = instruction.op;
    if (DrawsShape(op)) {
        DrawShape(op, in);
    } else if (op >= Op::Line && op <= Op::ShortLineFrom) {
        DrawLine(op, in);
    } else if (op >= Op::LongText && op <= Op::DHDVText) {
        DrawText(op, in);
    } else if (op == Op::LongComment) {
        PlayLongComment(instruction.comment, in);
    } else if (op == Op::ShortComment) {
        window_.WINPICTURECOMMENT(in.SignedWord(), {});
    } else {
        ChangeState(op, in);
    }
    // Opcodes that ChangeState does not handle are passed over and count as played. A packed one
    // ends the drawing.
    return !IsPacked(op);
}

LPNT Player::ReadPoint(FieldReader& in) const {
    // Braces evaluate from left to right, so v is read before h, as stored. Parentheses would not
    // guarantee that.
    return {origin_.v + ReadDistance(in), origin_.h + ReadDistance(in)};
}

LRCT Player::ReadRect(FieldReader& in) const {
    const LPNT topLeft = ReadPoint(in);
    const LPNT bottomRight = ReadPoint(in);
    return {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void Player::ChangeState(Op op, FieldReader& in) {
    switch (op) {
        case Op::BkPat: erasePattern_ = ReadPattern(in); break;
        case Op::PnPat: state_.penKind = AsPenKind(ReadPattern(in)); break;
        case Op::FillPat: state_.brushKind = ReadPattern(in); break;
        // The pen is square here, so the smaller side counts: 3 by 5 gives a width of 3.
        case Op::PnSize: state_.penWidth = std::min({in.SignedWord(), in.SignedWord()}); break;
        case Op::PnMode: state_.mode = ModeOfStored(in.Word()); break;
        case Op::FgColor: state_.foreColour = ColourOfStored(in.Long()); break;
        case Op::BkColor: state_.backColour = ColourOfStored(in.Long()); break;
        case Op::TxFace:
            Font().style =
                FontStyles::FromBits(in.Byte()) & FontStyles{FontStyle::Bold, FontStyle::Italic};
            break;
        case Op::TxMode: Font().opaque = false; break;
        case Op::TxSize: Font().size = in.SignedWord(); break;
        case Op::FontName:
            // Skips the length word and the font number; the name brings its own length byte.
            in.Skip(2 * sizeof(uint16_t));
            SetFontFace(UpToNul(in.Text(in.Byte())));
            break;
        case Op::OvSize:
            cornerHeight_ = ReadDistance(in);
            cornerWidth_ = ReadDistance(in);
            // The corner size is passed along with each round rectangle and is part of neither
            // tool nor font, so nothing has to be applied again.
            return;
        default: return;
    }
    StateChanged();
}

WinFont& Player::Font() {
    // The window's font is saved before the first change, so that the destructor can put it back.
    if (!savedFont_) font_ = savedFont_.emplace(window_.WINFONTGET());
    return font_;
}

// The symbolic colours stand for those of the tool with which the picture is drawn, which is how
// a symbol takes the colour of its device.
Colour Player::ReadExactColour(FieldReader& in) const {
    auto colour = static_cast<Colour>(in.Long());
    if (colour == Colour::Foreground) colour = savedTool_.foreColour;
    if (colour == Colour::Background) colour = savedTool_.backColour;
    return colour;
}

void Player::StateChanged() {
    // Both are reset whichever of them changed, because the colours in state_ go into the tool as
    // well as the font.
    appliedVerb_.reset();
    fontApplied_ = false;
}

void Player::ApplyTool(Verb verb) {
    // Ten framed rectangles in a row with no state change between them set the window's tool once.
    if (appliedVerb_ == verb) return;
    appliedVerb_ = verb;
    switch (verb) {
        case Verb::Frame:
            tool_ = state_;
            tool_.brushKind = BrushKind::None;
            break;
        case Verb::Paint:
            tool_ = state_;
            tool_.brushKind = AsBrushKind(state_.penKind);
            break;
        case Verb::Erase:
            // Pen and brush both take the erase pattern, so that the outline is erased along with
            // the inside.
            tool_ = state_;
            tool_.penKind = AsPenKind(erasePattern_);
            tool_.brushKind = erasePattern_;
            tool_.mode = DrawMode::Copy;
            break;
        // Invert and Fill do not start from a copy of state_. Fields they leave alone keep what
        // the verb before them set, so whatever matters to these verbs has to be assigned in their
        // cases.
        case Verb::Invert:
            tool_.penKind = PenKind::None;
            tool_.brushKind = BrushKind::Solid;
            tool_.foreColour = Colour::Black;
            tool_.mode = DrawMode::Xor;
            break;
        case Verb::Fill:
            tool_.penKind = PenKind::None;
            tool_.brushKind = state_.brushKind;
            tool_.foreColour = state_.foreColour;
            tool_.backColour = state_.backColour;
            tool_.mode = DrawMode::Copy;
            break;
    }
    window_.WINTOOLSET(tool_);
}

void Player::ApplyFont() {
    if (fontApplied_) return;
    fontApplied_ = true;
    WinFont& font = Font();
    // Colours are copied at the last moment, since the picture has one pair for shapes and texts
    // and may change it between two texts.
    font.textColour = state_.foreColour;
    font.backColour = state_.backColour;
    window_.WINFONTSET(font);
}

void Player::DrawShape(Op op, FieldReader& in) {
    ApplyTool(VerbOf(op));
    const Shape shape = ShapeOf(op);
    // Polygons leave here because they carry their own points and take no part in lastBoxes_.
    if (shape == Shape::Polygon) return DrawPolygon(in);

    LRCT& box = lastBoxes_[BoxedShapeIndex(shape)];
    // A same-shape opcode has no rectangle in its operand and reuses the last box of its kind; a
    // new box is kept for the next one.
    if (!IsSameShape(op)) box = ReadRect(in);
    if (shape == Shape::Rect) return window_.WinDrawRect(box);
    if (shape == Shape::RoundRect)
        return window_.WINDRAWROUNDRECT(box, cornerWidth_, cornerHeight_);
    if (shape == Shape::Oval) return window_.WINDRAWOVAL(box);

    // The start angle is read before the sweep, again thanks to the braces.
    const ArcEnds ends = EndsOfArc(box, {in.SignedWord(), in.SignedWord()});
    window_.WinDrawArc(box, ends.start, ends.end);
}

void Player::DrawPolygon(FieldReader& in) {
    // The stored size and bounds are not used; the number of points follows from the bytes left.
    // An operand of 22 bytes leaves 12, which is three points.
    in.Skip(kOutlineHeadSize);
    if (in.Remaining() == 0) return;
    ScratchArray<LPNT> points(in.Remaining() / kPointSize);
    for (LPNT& point : points.Items()) point = ReadPoint(in);
    window_.WINDRAWPOLYGON(points.Items());
}

void Player::DrawLine(Op op, FieldReader& in) {
    // The start must be copied before pen_ moves on, because the forms without a start point begin
    // at the old pen position.
    const LPNT from = op == Op::Line || op == Op::ShortLine ? ReadPoint(in) : pen_;
    if (op == Op::Line || op == Op::LineFrom) {
        pen_ = ReadPoint(in);
    } else {
        // Short forms store h before v, the other way round from a point. The bytes 5 and -2 move
        // the pen 70 right and 28 up.
        pen_.h = from.h + in.SignedByte() * kLogicalPerPictureUnit;
        pen_.v = from.v + in.SignedByte() * kLogicalPerPictureUnit;
    }
    ApplyTool(Verb::Paint);
    window_.WinMoveTo(from);
    window_.WinDrawLine(pen_);
}

void Player::DrawText(Op op, FieldReader& in) {
    if (op == Op::LongText) textPoint_ = ReadPoint(in);
    // Offsets count from the start of the previous text, not from its end. The bytes 10 and 12 of
    // a DHDVText add 140 to h and 168 to v.
    if (op == Op::DHText || op == Op::DHDVText) textPoint_.h += in.Byte() * kLogicalPerPictureUnit;
    if (op == Op::DVText || op == Op::DHDVText) textPoint_.v += in.Byte() * kLogicalPerPictureUnit;
    ApplyFont();
    window_.WinDrawText(textPoint_, in.Text(in.Byte()));
}

void Player::PlayLongComment(OwnComment comment, FieldReader& in) {
    if (comment == OwnComment::None) {
        // Read into a variable first, because the order in which function arguments are evaluated
        // is not fixed, and the kind is stored before the size.
        const int kind = in.SignedWord();
        window_.WINPICTURECOMMENT(kind, in.Bytes(in.Word()));
        return;
    }
    in.Skip(kOwnCommentHeadSize);
    switch (comment) {
        case OwnComment::BitmapHeader: return DrawBitmapPlaceholder(in);
        case OwnComment::TextInRect: return DrawTextBlock(in);
        case OwnComment::BackColour: state_.backColour = ReadExactColour(in); break;
        case OwnComment::ForeColour: state_.foreColour = ReadExactColour(in); break;
        case OwnComment::TextAngle: Font().angle = in.SignedWord(); break;
        case OwnComment::FontFace: SetFontFace(UpToNul(in.Text(in.Remaining()))); break;
        // Bitmap data ends up here and is passed over; the header alone is enough for the
        // placeholder.
        default: return;
    }
    StateChanged();
}

void Player::DrawTextBlock(FieldReader& in) {
    const LPNT at = ReadPoint(in);
    const uint16_t storedAnchor = in.Word();
    // A value above BottomLeft is replaced by Centre instead of being cast to an anchor.
    const EUTLANCHOR anchor = storedAnchor <= static_cast<uint16_t>(EUTLANCHOR::BottomLeft)
                                  ? static_cast<EUTLANCHOR>(storedAnchor)
                                  : EUTLANCHOR::Centre;
    const auto flags = TextBlockFlags::FromBits(in.Word());
    // A negative length says that the text ends at its NUL, or else at the end of the comment.
    const int16_t length = in.SignedWord();
    // A length of -1 takes all that remains, and UpToNul then cuts it at the NUL. Texts with a
    // proper length are cut at a NUL too.
    const std::string_view text =
        in.Text(length < 0 ? in.Remaining() : static_cast<size_t>(length));
    ApplyFont();
    window_.WinDrawTextInRect(at, anchor, flags, UpToNul(text));
}

// A recorded bitmap is shown as a crossed box.
void Player::DrawBitmapPlaceholder(FieldReader& in) {
    LRCT box;
    // ReadRect does not fit here, as the recorder stores these edges as left, top, right, bottom.
    box.left = origin_.h + ReadDistance(in);
    box.top = origin_.v + ReadDistance(in);
    box.right = origin_.h + ReadDistance(in);
    box.bottom = origin_.v + ReadDistance(in);
    ApplyTool(Verb::Frame);
    window_.WinDrawRect(box);

    const LPNT centre = UTLRECTANCHORTOPNT(box, EUTLANCHOR::Centre);
    // Each arm reaches 4/10 of the side from the centre, so a diagonal spans 80 percent of the
    // box: 1000 by 500 gives 400 across and 200 down.
    const int32_t across = (box.right - box.left) * 4 / 10;
    const int32_t down = (box.bottom - box.top) * 4 / 10;
    // The first pass draws the diagonal from top left to bottom right, the second the one from
    // bottom left to top right.
    for (const int32_t rise : {down, -down}) {
        window_.WinMoveTo({centre.v - rise, centre.h - across});
        window_.WinDrawLine({centre.v + rise, centre.h + across});
    }
}

}  // namespace
}  // namespace pict

PicResult PicDraw(PicPicture& picture, LPNT at, WinWindow& window) {
    LRCT frame;
    // Besides reading the frame, this leaves the picture in internal order, which the walker below
    // is told to expect.
    if (const PicResult result = picture.PICRECTGET(frame); result != PicResult::Ok) return result;

    const auto place = [](int32_t value) {
        return std::clamp(value, -pict::kFarthestPlace, pict::kFarthestPlace);
    };
    // Subtracting the frame's corner puts it on `at`: with a left edge of 140 and at.h 1000, the
    // origin is 860 and the edge lands on 1000. The clamp keeps such sums within 32 bits, as a
    // coordinate adds less than half a million.
    pict::Player player(window, {place(at.v) - frame.top, place(at.h) - frame.left});
    pict::OpcodeWalker walker(picture.PICBUFFERGET(), EPICFORMAT::Internal);
    for (pict::Instruction instruction; walker.Next(instruction);) {
        if (!player.Play(instruction)) return PicResult::Damaged;
    }
    // The loop also ends if the walker cannot go on, so reaching this line does not yet mean that
    // the end opcode was found.
    return walker.Complete() ? PicResult::Ok : PicResult::Damaged;
}
