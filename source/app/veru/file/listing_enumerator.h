#pragma once


namespace file
{


   class listing;


   // A folder enumerator (the directory services): lists the listing's current
   // folder, or its folder when the current one is empty, and hands every entry
   // to listing::add_enumerated_path, marked as a folder or a file.
   class enumerator
   {
   public:


      virtual bool enumerate(::file::listing & listing) = 0;


   protected:


      ~enumerator() = default;


   };


} // namespace file
