#pragma once


#include "veru/object/particle.h"


namespace file { class path; }


// A shell item-id list that the object owns and frees. A path of a shell item carries one as
// its held object.
class itemidlist :
   virtual public ::particle
{
public:


   void * m_pidl = nullptr;


   itemidlist();
   ~itemidlist() override;


   // Takes the list over, freeing the one held before.
   void set(void * pidl);
   // The desktop folder's parse of the path; false (and no list) when the shell cannot parse it.
   bool assign_from_path(const ::scoped_string & scopedstrPath);


};


// The list the path carries, or null.
::itemidlist * path_itemidlist(const ::file::path & path);
