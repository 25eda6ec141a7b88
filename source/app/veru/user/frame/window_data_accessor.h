#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


class block;
class memory;


namespace user
{


   // The application's keyed store as a window's placement record needs it: a value loaded
   // into a memory block, a block saved under a key.
   class window_data_accessor :
      virtual public ::particle
   {
   public:


      // False when the key has no value or there is no store behind.
      virtual bool data_load(const ::string & strKey, ::memory & memory) = 0;
      // Throws when there is no store behind.
      virtual void data_save(const ::string & strKey, const ::block & block) = 0;


   };


} // namespace user
