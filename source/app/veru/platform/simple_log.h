#pragma once


#include "veru/platform/logger.h"


// The process's default trace target: standard output, in a console process only.
class simple_log :
   public ::logger
{
public:


   ~simple_log() override;


protected:


   void write_line(const ::scoped_string & scopedstrLine) override;


};
