// Class hierarchies the usual way: an abstract base with pure virtual
// functions and a virtual destructor, a second polymorphic base (so that a
// call through it adjusts `this`), overriding at two levels, and calls
// through base references and arrays of base pointers. Areas are in 24.8
// fixed point; destructors count themselves.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

uint16_t destroyed = 0;

class Shape {
  public:
    virtual ~Shape() { ++destroyed; }
    virtual int32_t Area() const = 0;  // 24.8
    virtual int32_t Perimeter() const = 0;
    virtual void Scale(int16_t factor) = 0;
};

class Labelled {
  public:
    virtual ~Labelled() { destroyed = uint16_t(destroyed + 0x100); }
    virtual char Letter() const = 0;
    uint16_t serial = 0;
};

class Rectangle : public Shape, public Labelled {
  public:
    Rectangle(int16_t w, int16_t h) : width(w), height(h) {}
    int32_t Area() const override { return int32_t(width) * height << 8; }
    int32_t Perimeter() const override { return int32_t(width + height) * 2 << 8; }
    void Scale(int16_t factor) override {
        width = int16_t(width * factor);
        height = int16_t(height * factor);
    }
    char Letter() const override { return 'R'; }

  protected:
    int16_t width, height;
};

class Square final : public Rectangle {
  public:
    explicit Square(int16_t side) : Rectangle(side, side) {}
    char Letter() const override { return 'S'; }
};

class Circle final : public Shape, public Labelled {
  public:
    explicit Circle(int16_t r) : radius(r) {}
    // Pi as 804/256.
    int32_t Area() const override { return int32_t(radius) * radius * 804; }
    int32_t Perimeter() const override { return int32_t(radius) * 2 * 804; }
    void Scale(int16_t factor) override { radius = int16_t(radius * factor); }
    char Letter() const override { return 'C'; }

  private:
    int16_t radius;
};

class Triangle final : public Shape {
  public:
    Triangle(int16_t a, int16_t b, int16_t c, int16_t h) : base(a), left(b), right(c), height(h) {}
    int32_t Area() const override { return int32_t(base) * height << 7; }
    int32_t Perimeter() const override { return int32_t(base + left + right) << 8; }
    void Scale(int16_t factor) override {
        base = int16_t(base * factor);
        left = int16_t(left * factor);
        right = int16_t(right * factor);
        height = int16_t(height * factor);
    }

  private:
    int16_t base, left, right, height;
};

// Through the second base only.
uint32_t Label(Labelled* const* items, uint8_t count) {
    uint32_t sum = 0;
    for (uint8_t i = 0; i < count; ++i) {
        items[i]->serial = uint16_t(i * 3 + 1);
        sum = sum * 31 + uint8_t(items[i]->Letter()) + items[i]->serial;
    }
    return sum;
}

uint32_t Measure(Shape* const* shapes, uint8_t count) {
    uint32_t sum = 0;
    for (uint8_t i = 0; i < count; ++i)
        sum = sum * 131 + uint32_t(shapes[i]->Area()) * 3 + uint32_t(shapes[i]->Perimeter());
    return sum;
}

}  // namespace

int main() {
    uint32_t sum;
    {
        Rectangle wide(12, 5);
        Square square(7);
        Circle small(3), large(20);
        Triangle triangle(6, 5, 5, 4);
        Shape* shapes[] = {&wide, &square, &small, &triangle, &large};
        Labelled* labelled[] = {&large, &square, &wide, &small};
        sum = Measure(shapes, 5);
        sum ^= Label(labelled, 4) << 3;
        for (Shape* shape : shapes) shape->Scale(3);
        sum = sum * 7 + Measure(shapes, 5);
        // The serial written through the second base is the object's own.
        sum += uint32_t(small.serial) << 24 ^ uint32_t(wide.serial) << 16;
    }
    // Five shapes and four second bases have been destroyed.
    uint32_t known = destroyed ^ 0x405u;
    corpus::PrintChecksum("shapes", sum ^ known << 28);
    return 0;
}
