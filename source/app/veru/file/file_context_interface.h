#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string_array/string_array.h"


class payload;
class memory;
namespace file { class file; class exception; }


// The never-throwing whole-file reads, over the context's opening by path scheme.
class file_context_interface :
   virtual public ::particle
{
public:


   file_context_interface();
   ~file_context_interface() override;


   // The whole file as text; empty when it cannot be read.
   virtual ::string safe_get_string(const ::payload & payloadFile);
   virtual ::memory safe_as_memory(const ::payload & payloadFile);
   // Fills the memory with the whole file; a failed open is shown in a message box, a read
   // failure is dropped: nothing is thrown.
   virtual void safe_get_memory(const ::payload & payloadFile, ::memory & memory);
   // The lines without their ends; what follows the last line end is always the last element.
   virtual ::string_array safe_get_lines(const ::payload & payloadFile);

   // The file the payload names, opened with the flags (file::enum_open).
   virtual ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception);


};
