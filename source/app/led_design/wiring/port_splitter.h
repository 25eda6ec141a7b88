#pragma once


#include "led_design/screen/snake.h"

#include <vector>


// The cabinets of one row or column of the grid, in grid order.
using box_line = std::vector < ::datagram::box >;


// "Some panels consume more pixels then limit used."
extern const char * const PATH_LIMIT_ERROR_TEXT;


// What a cabinet costs against a port's limit: its pixels for data, its watts for power.
class path_costs
{
public:


   // Data paths cost pixels; power paths the watts below, whatever their sign.
   bool m_bPixels = true;
   long long m_iWattsPerCabinet = 0;
   // Pixels of one whole cabinet, for the watts a bounding box could hold.
   long long m_iCabinetArea = 0;


   long long cabinet_cost(const ::datagram::box & box) const;
   // False when there is no area to test (a cabinet without area holds no watts).
   bool area_measure(long long iBoxArea, long long & iMeasure) const;


};


// Ports of whole lines; every port begins on the side where the first one began.
class whole_line_splitter
{
public:


   whole_line_splitter(::array < ::datagram::box > & boxa, const ::path_costs & costs, long long iLimit, bool bInitialReverse);


   // Throws the limit error when the line, or the first line's box, exceeds the limit.
   void add_line(const ::box_line & line);


private:


   ::array < ::datagram::box > & m_boxa;
   ::path_costs m_costs;
   long long m_iLimit;
   long long m_iMinX = 2147483647;
   long long m_iMinY = 2147483647;
   long long m_iMaxX = -2147483648LL;
   long long m_iMaxY = -2147483648LL;
   long long m_iPortArea = 0;
   long long m_iPortCost = 0;
   bool m_bReverse;
   bool m_bInitialReverse;


};


// Ports that may end inside a line; the serpentine runs on across ports.
class per_cabinet_splitter
{
public:


   per_cabinet_splitter(::array < ::datagram::box > & boxa, const ::path_costs & costs, long long iLimit, bool bInitialReverse);


   void add_line(const ::box_line & line);


private:


   ::array < ::datagram::box > & m_boxa;
   ::path_costs m_costs;
   long long m_iLimit;
   bool m_bPortOpen = false;
   bool m_bNewPortPending = true;
   bool m_bReverse;
   bool m_bInitialReverse;
   long long m_iPortCost = 0;


   // Ends the port at a box on the path; a box that began its own port still begins it.
   static void end_port_at(::datagram::box & box);


};


// Appends the line to the path, last cabinet first when bReverse.
void append_line(::array < ::datagram::box > & boxa, const ::box_line & line, bool bReverse);
