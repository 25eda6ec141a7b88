#pragma once


#include "veru/file/listing_enumerator.h"
#include "veru/object/particle.h"


namespace file { class path; }


// The directory services of a context: the folder its components and libraries are looked
// for in, and the enumeration of folders for listings.
class directory_system :
   virtual public ::particle,
   public ::file::enumerator
{
public:


   directory_system();
   ~directory_system() override;


   // The folder of the program's own executable, where component libraries live; empty when unknown.
   virtual ::file::path program_folder();

   // The user's profile folder; empty when unknown.
   virtual ::file::path home();

   // Lists the listing's current folder (its folder when none is current yet).
   bool enumerate(::file::listing & listing) override;


};
