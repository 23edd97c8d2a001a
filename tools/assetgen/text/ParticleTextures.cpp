/*
 * Draws each particle picture in memory and hands back the bytes of a PNG file. The public
 * functions pass a drawing lambda to paint, which owns the canvas, its context and the conversion
 * to PNG, so a lambda only has to draw. Measures inside the lambdas are fractions of the canvas,
 * apart from a one-pixel margin in confetti, so the shapes scale with the requested size. Layers
 * go on from back to front, and the fill or stroke that ends a layer also clears the path for the
 * next one.
 */
#include "tools/assetgen/text/ParticleTextures.h"

#include <cairo.h>

#include <cmath>

namespace assetgen::particle_art {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    // cairo hands over the PNG in pieces, so each call adds to what is there; closure is the Png
    // that paint passed in.
    auto* out = static_cast<Png*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Runs `draw` on a clear ARGB canvas and returns it as PNG (empty when cairo fails).
template <class Draw> Png paint(int width, int height, Draw draw)
{
    // cairo does not return null here: a failed surface is an inert object that ignores drawing
    // and reports its error when the PNG is written.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr, static_cast<double>(width), static_cast<double>(height));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Png png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y grows downwards, and alternates tip and notch: 4 points make
        // 8 corners, 45 degrees apart. Only the path is built; the caller fills it.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, double red, double green, double blue,
                double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, red, green, blue, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, red, green, blue, 0);
    cairo_set_source(cr, g);
    // Needs an empty path, or the arc would be joined to the current point. Afterwards the glow's
    // pattern is still the source, so a caller sets its own colour before drawing more.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace

Png softPuff(int size)
{
    return paint(size, size, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        // Beyond w / 2 the gradient keeps its last stop, which is fully transparent, so the
        // corners stay clear.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

Png starShard(int size)
{
    return paint(size, size, [](cairo_t* cr, double w, double h) {
        radialGlow(cr, w / 2, h / 2, w / 2, 1, 1, 1, 0.45);
        starPath(cr, w / 2, h / 2, w * 0.48, w * 0.14, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    });
}

Png bubble(int size)
{
    return paint(size, size, [](cairo_t* cr, double w, double h) {
        const double r = w * 0.42;
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        // Keeps the circle for the stroke below. At 32 pixels the ring reaches 13.44 + 1.28 =
        // 14.72 from the centre, inside the canvas.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, w * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_stroke(cr);
        cairo_arc(cr, w * 0.38, h * 0.36, w * 0.1, 0, 2 * M_PI); // the highlight
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    });
}

Png goldSparkle(int size)
{
    return paint(size, size, [](cairo_t* cr, double w, double h) {
        radialGlow(cr, w / 2, h / 2, w / 2, 1.0, 0.82, 0.25, 0.6);
        starPath(cr, w / 2, h / 2, w * 0.48, w * 0.1, 4);
        cairo_set_source_rgba(cr, 1.0, 0.93, 0.55, 1);
        cairo_fill(cr);
        radialGlow(cr, w / 2, h / 2, w * 0.16, 1, 1, 1, 1);
    });
}

Png coin(int size)
{
    return paint(size, size, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2, r = w * 0.46;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.80, 0.52, 0.05); // the rim
        cairo_fill(cr);
        cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.90, 0.35);
        cairo_pattern_add_color_stop_rgb(face, 1, 0.96, 0.68, 0.10);
        // At 64 pixels the coin's radius is 29.44 and this face's 23.55, which leaves about 5.9
        // pixels of rim.
        cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
        cairo_set_source(cr, face);
        cairo_fill(cr);
        cairo_pattern_destroy(face);
        starPath(cr, cx, cy, r * 0.45, r * 0.2, 5);
        cairo_set_source_rgb(cr, 0.85, 0.55, 0.05);
        cairo_fill(cr);
        cairo_arc(cr, cx - r * 0.35, cy - r * 0.38, r * 0.14, 0, 2 * M_PI); // the shine
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    });
}

Png confetti(int width, int height)
{
    return paint(width, height, [](cairo_t* cr, double w, double h) {
        const double r = std::min(w, h) * 0.25;
        cairo_new_sub_path(cr);
        // cairo_arc first draws a line from the current point to its own start, so the four
        // corners bring the straight edges with them. At 16 by 24, r is 4 and this corner is
        // centred on (11, 5).
        cairo_arc(cr, w - r - 1, r + 1, r, -M_PI / 2, 0);
        cairo_arc(cr, w - r - 1, h - r - 1, r, 0, M_PI / 2);
        cairo_arc(cr, r + 1, h - r - 1, r, M_PI / 2, M_PI);
        cairo_arc(cr, r + 1, r + 1, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    });
}

Png streamer(int width, int height)
{
    return paint(width, height, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.1, h * 0.5);
        cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.45, h * 0.95, w * 0.65, h * 0.5);
        cairo_curve_to(cr, w * 0.75, h * 0.25, w * 0.85, h * 0.3, w * 0.9, h * 0.5);
        // At 32 by 16 the stroke is 4.48 wide and its round ends reach 2.24 beyond x = 3.2 and
        // 28.8, so the ribbon just fits the width.
        cairo_set_line_width(cr, h * 0.28);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_stroke(cr);
    });
}

} // namespace assetgen::particle_art
