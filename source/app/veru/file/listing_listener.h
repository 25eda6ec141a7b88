#pragma once


namespace file
{


   class path;


   // Told of every path a listing appends, in the order found.
   class listing_listener
   {
   public:


      virtual void on_listed_path(const ::file::path & path) = 0;


   protected:


      ~listing_listener() = default;


   };


} // namespace file
