#pragma once
// A colour as the drawing context and the views use it: red, green, blue and opacity from 0 to 1,
// not premultiplied. Colours are plain values; a view with no colour holds an empty std::optional.

struct UIColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const UIColor&, const UIColor&) = default;

    static UIColor colorWithRed(double red, double green, double blue, double alpha) {
        return {red, green, blue, alpha};
    }
    // Designers give colours as 0-255 triples, such as (7, 103, 186).
    static UIColor colorWithRGB(int red, int green, int blue, double alpha = 1) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static UIColor colorWithWhite(double white, double alpha) { return {white, white, white, alpha}; }

    static UIColor whiteColor() { return colorWithWhite(1, 1); }
    static UIColor blackColor() { return colorWithWhite(0, 1); }
    static UIColor grayColor() { return colorWithWhite(0.5, 1); }
    static UIColor darkGrayColor() { return colorWithWhite(1.0 / 3, 1); }
    static UIColor lightGrayColor() { return colorWithWhite(2.0 / 3, 1); }
    static UIColor clearColor() { return colorWithWhite(0, 0); }
    static UIColor redColor() { return {1, 0, 0, 1}; }
    static UIColor greenColor() { return {0, 1, 0, 1}; }
    static UIColor blueColor() { return {0, 0, 1, 1}; }

    UIColor colorWithAlphaComponent(double newAlpha) const { return {red, green, blue, newAlpha}; }
};
