#pragma once


class boxes_layer;


// One axis of a screen layer's cabinet grid: a half first or last cabinet shifts or shortens
// the rest. Every walk and every hit test takes its cabinet edges from here, so that they
// agree to the last float bit.
class grid_axis
{
public:


   int m_iCount;
   float m_fStep;
   bool m_bHalfFirst;
   bool m_bHalfLast;


   static grid_axis columns_of(const ::boxes_layer & layer);
   static grid_axis rows_of(const ::boxes_layer & layer);


   float start(int i) const;
   float size(int i) const;
   float end(int i) const { return start(i) + size(i); }

   // The first cabinet with start < f < end, -1 for none (a border hits none). Found by
   // bisection: the edges grow with the index, and a grid may hold 65535 cabinets a side.
   int index_strictly_containing(float f) const;
   // The cabinets whose edges, cut to integers, overlap the span: start < iEnd and end >
   // iStart. Empty when iFirst > iLast.
   void indexes_overlapping(int iStart, int iEnd, int & iFirst, int & iLast) const;


private:


   // The first index from which the predicate holds (it holds from some index on), or the count.
   // The edges grow with the index (fall, for a negative size): float rounding of i × step
   // keeps that order, and its error stays far below half a cabinet.
   template < typename PREDICATE >
   int first_index_where(PREDICATE predicate) const;


};
