#pragma once


#include <functional>


class boxes_layer;


// Called for every cabinet with its rectangle in layer pixels, its column, row and an index
// (always -1); true stops the walk.
using box_visitor = std::function < bool(float fLeft, float fTop, float fRight, float fBottom, unsigned short uColumn, unsigned short uRow, int iIndex) >;


// Visits every cabinet once: columns as the outer loop when bByColumns, rows otherwise.
void for_each_box(const ::box_visitor & visitor, const ::boxes_layer & layer, bool bByColumns);
