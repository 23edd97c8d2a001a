/*
 * Builds one-colour pictograms from cairo paths, with points given as fractions of half the icon's
 * side, so a picture scales with `size`. A function lays down a path, then a fill or stroke helper
 * paints and consumes it, which leaves the path empty for the next part. Corners are rounded by
 * stroking a filled shape again in its own colour, so the picture grows by half the pen width.
 * Holes come from the even-odd rule or the clear operator, and both settings are put back before
 * returning, because they live in the context shared with later drawings.
 */
#include "tools/assetgen/art/Icons.h"

#include "tools/assetgen/art/Motifs.h"

#include <cmath>

namespace assetgen::art::icon {

// The stroke in the fill's colour rounds the corners and adds 0.125 s around the triangle, so the
// tip at 0.8 s really ends at 0.925 s. The triangle sits off centre to balance its heavy left
// side.
void play(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    polygon(cr, {{cx - s * 0.55, cy - s * 0.75}, {cx + s * 0.8, cy}, {cx - s * 0.55, cy + s * 0.75}});
    fillKeep(cr, c);
    stroke(cr, c, s * 0.25);
}

// The bars cover -0.7 to -0.2 and 0.2 to 0.7 of s, which leaves a gap of 0.4 s between them.
void pause(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    roundedRect(cr, cx - s * 0.7, cy - s * 0.8, s * 0.5, s * 1.6, s * 0.16);
    roundedRect(cr, cx + s * 0.2, cy - s * 0.8, s * 0.5, s * 1.6, s * 0.16);
    fill(cr, c);
}

// The frame is an open line with its right side missing, and the arrow leaves through that
// opening. The arrow's tip at 0.82 s plus half the pen, 0.11 s, reaches 0.93 s and so stays in the
// square.
void exit(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_move_to(cr, cx + s * 0.1, cy - s * 0.85);
    cairo_line_to(cr, cx - s * 0.75, cy - s * 0.85);
    cairo_line_to(cr, cx - s * 0.75, cy + s * 0.85);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.85);
    stroke(cr, c, s * 0.22);
    cairo_move_to(cr, cx - s * 0.25, cy);
    cairo_line_to(cr, cx + s * 0.8, cy);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.82, cy);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    stroke(cr, c, s * 0.22);
}

// Here s already contains the 0.62 inset, while the pen is taken from the full size. For a size of
// 100 the arms reach 31 from the centre and the pen is 16 wide, so the round ends stop at 39.
void close(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2 * 0.62;
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
    stroke(cr, c, size * 0.16);
}

void share(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    Point a{cx + s * 0.55, cy - s * 0.6}, b{cx - s * 0.55, cy}, d{cx + s * 0.55, cy + s * 0.6};
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, d.x, d.y);
    stroke(cr, c, s * 0.16);
    // The dots are filled after the lines so that they cover the line ends and the bend.
    circle(cr, a.x, a.y, s * 0.28);
    circle(cr, b.x, b.y, s * 0.28);
    circle(cr, d.x, d.y, s * 0.28);
    fill(cr, c);
}

void gear(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    const int teeth = 8;
    // With no current point after this call, the loop's first cairo_line_to acts as a move, so it
    // needs no special case.
    cairo_new_sub_path(cr);
    // Four samples make one tooth: two on the outer radius, then two on the inner one. With 8
    // teeth the step is 360 / 32 = 11.25 degrees; samples 0 and 1 lie at 0.95 s, samples 2 and 3
    // at 0.72 s.
    for (int i = 0; i < teeth * 4; ++i) {
        double a = 2 * kPi * i / (teeth * 4);
        double r = (i % 4 < 2) ? s * 0.95 : s * 0.72;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    circle(cr, cx, cy, s * 0.32);
    // Even-odd turns the middle circle into a hole whichever way it was traced. The rule stays in
    // the context after the fill, so it is set back to winding below; otherwise later shapes that
    // overlap in one path would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The three bars differ in height but share a base line at 0.85 s: -0.05 + 0.9, -0.55 + 1.4 and
// 0.2 + 0.65. A new height needs a matching top to keep them level.
void leaderboard(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    roundedRect(cr, cx - s * 0.95, cy - s * 0.05, s * 0.58, s * 0.9, s * 0.1);
    roundedRect(cr, cx - s * 0.29, cy - s * 0.55, s * 0.58, s * 1.4, s * 0.1);
    roundedRect(cr, cx + s * 0.37, cy + s * 0.2, s * 0.58, s * 0.65, s * 0.1);
    fill(cr, c);
    star(cr, cx, cy - s * 0.82, s * 0.22, s * 0.1, 5);
    fill(cr, c);
}

// With y pointing down, the arc runs clockwise from the upper right at -60 degrees to the upper
// left at 230. That is a sweep of 290 degrees, with the gap of 70 at the top.
void retry(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * 0.62, deg(-60), deg(230));
    stroke(cr, c, s * 0.24);
    // The arrowhead is placed around the start of the arc, at 0.31 s to the right and 0.537 s
    // above the centre. It must use the arc's angle and radius, or it comes loose from the line.
    double a = deg(-60);
    double tx = cx + std::cos(a) * s * 0.62, ty = cy + std::sin(a) * s * 0.62;
    polygon(cr, {{tx - s * 0.42, ty - s * 0.18}, {tx + s * 0.28, ty - s * 0.36}, {tx + s * 0.12, ty + s * 0.36}});
    fillKeep(cr, c);
    stroke(cr, c, s * 0.1);
}

// The handles are full rings centred at 0.55 s, inside the cup's edge at 0.62 s. The cup is filled
// over them, so just the outer parts show.
void trophy(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * s * 0.55, cy - s * 0.4, s * 0.25, 0, 2 * kPi);
        stroke(cr, c, s * 0.14);
    }
    cairo_move_to(cr, cx - s * 0.62, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.8);
    cairo_curve_to(cr, cx + s * 0.62, cy, cx + s * 0.3, cy + s * 0.2, cx + s * 0.1, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.25);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.2, cx - s * 0.62, cy, cx - s * 0.62, cy - s * 0.8);
    cairo_close_path(cr);
    fill(cr, c);
    roundedRect(cr, cx - s * 0.45, cy + s * 0.5, s * 0.9, s * 0.32, s * 0.08);
    fill(cr, c);
}

void fishHead(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    // Tail, body and a cut-out eye.
    polygon(cr, {{cx - s * 0.45, cy}, {cx - s * 0.98, cy - s * 0.5}, {cx - s * 0.98, cy + s * 0.5}});
    fillKeep(cr, c);
    stroke(cr, c, s * 0.14);
    circle(cr, cx + s * 0.15, cy, s * 0.72);
    // Body and eye share one even-odd fill, which makes the eye a hole. The tail overlaps the body
    // and was therefore painted on its own before: in the same path the overlap would have become
    // a hole as well.
    circle(cr, cx + s * 0.38, cy - s * 0.15, s * 0.2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A cap on its head: the skins are about hats.
    cairo_new_sub_path(cr);
    // Angles from 180 to 360 trace the upper half of a circle, as y grows downward; closing the
    // path gives the cap its flat lower edge.
    cairo_arc(cr, cx + s * 0.1, cy - s * 0.62, s * 0.4, deg(180), deg(360));
    cairo_close_path(cr);
    fill(cr, c);
    roundedRect(cr, cx + s * 0.1, cy - s * 0.7, s * 0.65, s * 0.14, s * 0.07);
    fill(cr, c);
}

void facebook(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    roundedRect(cr, cx - s * 0.85, cy - s * 0.85, s * 1.7, s * 1.7, s * 0.35);
    fill(cr, c);
    // The "f" is cut out of the square.
    cairo_save(cr);
    // The clear operator erases the target under the letter, including anything painted before
    // this icon, and takes no notice of the colour. The save and restore around it bring back the
    // operator, line width and cap.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, cx + s * 0.45, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.25, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.05, cy - s * 0.45, cx, cy - s * 0.4, cx, cy - s * 0.15);
    cairo_line_to(cr, cx, cy + s * 0.85);
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx + s * 0.4, cy);
    cairo_set_line_width(cr, s * 0.26);
    // Butt caps end the stem exactly on the plate's lower edge at 0.85 s. The stroke helper would
    // force round caps, which is why cairo_stroke is called directly.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void lock(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_new_sub_path(cr);
    // The arc goes over the top from left to right and the next line continues it down the right
    // leg. The left leg needs its own move, since the arc ended on the other side.
    cairo_arc(cr, cx, cy - s * 0.3, s * 0.42, deg(180), deg(360));
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.42, cy);
    stroke(cr, c, s * 0.2);
    // The body's top at -0.1 s lies above the shackle's ends at the centre line, so it covers
    // their round caps. The keyhole is cut by the even-odd rule.
    roundedRect(cr, cx - s * 0.72, cy - s * 0.1, s * 1.44, s * 1.0, s * 0.18);
    circle(cr, cx, cy + s * 0.32, s * 0.14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The same diagonal is drawn twice. The white pass is 0.36 s wide and the coloured one 0.18 s,
// leaving a white edge of 0.09 s on either side; without it the slash would merge with a picture
// of the same colour. The white is paint, not a hole.
void crossOut(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.8, cy + s * 0.8);
    stroke(cr, color::kWhite, s * 0.36);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.8, cy + s * 0.8);
    stroke(cr, c, s * 0.18);
}

void speaker(cairo_t* cr, double cx, double cy, double size, Rgb c, bool on)
{
    double s = size / 2;
    polygon(cr, {{cx - s * 0.85, cy - s * 0.3}, {cx - s * 0.45, cy - s * 0.3}, {cx, cy - s * 0.75}, {cx, cy + s * 0.75},
                 {cx - s * 0.45, cy + s * 0.3}, {cx - s * 0.85, cy + s * 0.3}});
    fillKeep(cr, c);
    stroke(cr, c, s * 0.12);
    if (on) {
        // The two waves have radii of 0.63 s and 0.96 s and open 45 degrees up and down from the
        // axis.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.05, cy, s * (0.3 + 0.33 * i), deg(-45), deg(45));
            stroke(cr, c, s * 0.16);
        }
    } else {
        // The off state puts a small cross where the waves would be, so the cone itself stays
        // uncovered; bell instead has crossOut draw over the whole picture.
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.95, cy + s * 0.35);
        cairo_move_to(cr, cx + s * 0.95, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.35);
        stroke(cr, c, s * 0.16);
    }
}

void bell(cairo_t* cr, double cx, double cy, double size, Rgb c, bool on)
{
    double s = size / 2;
    cairo_move_to(cr, cx - s * 0.75, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.2, cx - s * 0.6, cy - s * 0.7, cx, cy - s * 0.72);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 0.7, cx + s * 0.5, cy + s * 0.2, cx + s * 0.75, cy + s * 0.45);
    cairo_close_path(cr);
    fillKeep(cr, c);
    stroke(cr, c, s * 0.12);
    circle(cr, cx, cy - s * 0.8, s * 0.12);
    circle(cr, cx, cy + s * 0.62, s * 0.18);
    fill(cr, c);
    if (on) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_sub_path(cr);
            // As y points down, 200 to 230 degrees lies at the upper left of the bell and -40 to
            // -10 at the upper right.
            cairo_arc(cr, cx, cy - s * 0.1, s * 0.95, deg(side < 0 ? 200 : -40), deg(side < 0 ? 230 : -10));
            stroke(cr, c, s * 0.12);
        }
    } else {
        crossOut(cr, cx, cy, size, c);
    }
}

void question(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_new_sub_path(cr);
    // The hook sweeps 210 degrees, from the left over the top to 40 degrees at the lower right.
    // The line to the centre then starts where the arc ended, so both form one stroke with a round
    // join.
    cairo_arc(cr, cx, cy - s * 0.35, s * 0.42, deg(190), deg(400));
    cairo_line_to(cr, cx, cy + s * 0.25);
    stroke(cr, c, s * 0.24);
    circle(cr, cx, cy + s * 0.72, s * 0.15);
    fill(cr, c);
}

void people(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    for (int i = -1; i <= 1; i += 2) {
        // The left figure is 0.05 s higher and the right one 0.05 s lower, which keeps the pair
        // from looking like a plain mirror image.
        double x = cx + i * s * 0.42, y = cy + (i < 0 ? -s * 0.05 : 0.05 * s);
        circle(cr, x, y - s * 0.42, s * 0.26);
        fill(cr, c);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y + s * 0.55, s * 0.42, deg(180), deg(360));
        cairo_close_path(cr);
        fill(cr, c);
    }
    heart(cr, cx, cy - s * 0.78, s * 0.42);
    fill(cr, c);
}

void camera(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    roundedRect(cr, cx - s * 0.95, cy - s * 0.5, s * 1.25, s * 1.0, s * 0.2);
    fill(cr, c);
    // The outline widens the lens by 0.05 s, so its left edge comes to 0.33 s. The camera body
    // ends at 0.3 s, and a narrow gap stays between the two.
    polygon(cr, {{cx + s * 0.38, cy - s * 0.1}, {cx + s * 0.95, cy - s * 0.45}, {cx + s * 0.95, cy + s * 0.45},
                 {cx + s * 0.38, cy + s * 0.1}});
    fillKeep(cr, c);
    stroke(cr, c, s * 0.1);
    // This dot is painted white, not cut out, so it looks like a hole just on a white plate.
    circle(cr, cx - s * 0.33, cy, s * 0.2);
    fill(cr, color::kWhite);
}

void gamepad(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    // The corner radius is half the height, which makes both ends half circles.
    roundedRect(cr, cx - s * 0.95, cy - s * 0.45, s * 1.9, s * 0.9, s * 0.45);
    fill(cr, c);
    cairo_save(cr);
    // The cross and the two buttons are erased from the pad, so whatever lies behind the finished
    // picture shows through. Under this operator the source colour has no effect, hence the plain
    // cairo calls.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, cx - s * 0.68, cy);
    cairo_line_to(cr, cx - s * 0.28, cy);
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.48, cy + s * 0.2);
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
    circle(cr, cx + s * 0.42, cy - s * 0.12, s * 0.1);
    circle(cr, cx + s * 0.62, cy + s * 0.1, s * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void house(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    polygon(cr, {{cx, cy - s * 0.85}, {cx + s * 0.9, cy - s * 0.05}, {cx + s * 0.65, cy - s * 0.05},
                 {cx + s * 0.65, cy + s * 0.8}, {cx - s * 0.65, cy + s * 0.8}, {cx - s * 0.65, cy - s * 0.05},
                 {cx - s * 0.9, cy - s * 0.05}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillKeep(cr, c);
    stroke(cr, c, s * 0.1);
    // The door ends at 0.25 + 0.55 = 0.8 s, level with the wall. The wall's outline goes 0.05 s
    // lower and leaves a thin sill beneath it.
    roundedRect(cr, cx - s * 0.18, cy + s * 0.25, s * 0.36, s * 0.55, s * 0.08);
    fill(cr, color::kWhite);
}

// One open line through three points, so the round join shapes the elbow.
void check(cairo_t* cr, double cx, double cy, double size, Rgb c)
{
    double s = size / 2;
    cairo_move_to(cr, cx - s * 0.65, cy);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.5);
    cairo_line_to(cr, cx + s * 0.7, cy - s * 0.55);
    stroke(cr, c, s * 0.3);
}

} // namespace assetgen::art::icon
