#pragma once


#include "veru/string/string.h"

#include <functional>


class boxes_layer;
class BoxesLayerDescription;


// What the screen settings window writes into a screen layer. Each edit takes the frame
// lock while it changes what the frame build reads, then marks the layer changed.

constexpr float kilograms_per_pound = 0.45359236f;

// Any other edit of the layer, made while the frame lock is held.
void edit_screen_layer(::boxes_layer * player, const std::function < void(::boxes_layer *) > & function);

// The box of a pair that is checked clears its partner's bit (first and last column, first
// and last row).
void set_half_cabinet(::boxes_layer * player, int iBit, int iPartnerBit, bool bChecked);

// The window shows pounds for "lb" in any letter case, kilograms for anything else.
bool shows_pounds(const ::scoped_string & scopedstrUnit);
// 0 inch, 1 feet, 2 meter; compared as the drawing reads the unit, trimmed and in lower case.
int diagonal_unit_index(const ::scoped_string & scopedstrUnit);
// Null for an index outside the three.
const char * diagonal_unit_text(long long iIndex);

float degrees_from_radians(float fRadians);
float radians_from_degrees(float fDegrees);
// The angle less its whole turns, keeping its sign; no number gives 0. A turn of 3.4e38
// degrees is one no drawing can make at a float's precision.
float turn_degrees(float fDegrees);

// To "kg" multiplies by the pound, to "lb" divides; any other unit text counts as the other.
void switch_weight_unit(::boxes_layer * player, const ::scoped_string & scopedstrUnit);

// Counts a cabinet key holds; cabinet sides a layer picture holds.
int bounded_count(long long iCount);
int bounded_cabinet_side(long long iSide);

enum enum_grid_axis : int
{
   e_grid_axis_columns,
   e_grid_axis_rows,
};

// The layer's picture, were the geometry field (cabinet width or height, columns or rows) to
// take the value; the layer is left as it is.
struct layer_picture_size
{

   long long m_cx = 0;
   long long m_cy = 0;

   // An empty picture draws nothing; any other one must be one a picture can be made at.
   bool can_be_drawn() const;

};

layer_picture_size picture_size_with(::boxes_layer * player, int ::BoxesLayerDescription::* pfield, int n);
// The same for a typed value in 64 bits, beyond what a field or a picture holds: what a
// refusal names.
layer_picture_size typed_picture_size(::boxes_layer * player, int ::BoxesLayerDescription::* pfield, long long iTyped);

// Shrinking below a custom path's reach would cut it: the user is asked first.
bool shrinking_cuts_custom_paths(::boxes_layer * player, enum_grid_axis eaxis, int n);
void apply_grid_count(::boxes_layer * player, enum_grid_axis eaxis, int n, bool bRemovePaths);

// Stores the rotation and moves the layer, turned about its own corner as it is drawn, back
// onto the raster along each axis where its turned box fits; true when an offset changed.
bool apply_rotation(::boxes_layer * player, float fRadians);
