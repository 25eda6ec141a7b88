#pragma once


#include "veru/string/string.h"


class project;


// What the raster label window writes into the open project, under the frame lock, which
// the frame build holds while it measures and draws the label.

enum enum_label_axis : int
{
   e_label_axis_x,
   e_label_axis_y,
};

// The typed expression, stopped at the ends of the 32-bit range; returns what was stored.
int set_label_offset(::project * pproject, enum_label_axis eaxis, const ::scoped_string & scopedstrText);
// Line 1 to 4; the list grows with empty lines to reach it.
void set_label_line(::project * pproject, int iLine, const ::scoped_string & scopedstrText);
void set_label_shown(::project * pproject, bool bShown);
void set_label_font_size(::project * pproject, int iFontSize);

// The window's entries as they stand, the offsets read as plain decimal prefixes.
struct raster_label_entries
{

   bool m_bShown = false;
   ::string m_strOffsetX;
   ::string m_strOffsetY;
   int m_iFontSize = 0;
   ::string m_straLine[4];

};

void apply_label_entries(::project * pproject, const ::raster_label_entries & entries);

// The label as the project holds it: what the window took from it, to tell whether the
// project has moved on since (a label dragged on the canvas).
struct raster_label_state
{

   bool m_bShown = false;
   int m_iX = 0;
   int m_iY = 0;
   int m_iFontSize = 0;
   ::string m_straLine[4];

   bool operator == (const raster_label_state & state) const = default;

};

::raster_label_state label_state(::project * pproject);
