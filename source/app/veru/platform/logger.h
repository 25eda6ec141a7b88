#pragma once


#include "veru/object/particle.h"


// A trace target: writes one statement as "prefix> level-letter file line text\n".
class logger :
   virtual public ::particle
{
public:


   ~logger() override;


   virtual void log(const ::scoped_string & scopedstrPrefix, char chLevel, const ::scoped_string & scopedstrFile, int iLine, const ::scoped_string & scopedstrText);


protected:


   // Where a formatted line goes; the base keeps none.
   virtual void write_line(const ::scoped_string & scopedstrLine);


};
