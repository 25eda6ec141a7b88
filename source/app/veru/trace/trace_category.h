#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


template < typename TYPE >
class pointer_array;


// A named place in the process's table of trace categories; the logger does not filter by it.
class trace_category :
   public ::particle
{
public:


   int m_iIndex;
   ::string m_strName;
   bool m_bEnabled = false;


   trace_category(int iIndex, const ::scoped_string & scopedstrName);
   ~trace_category() override;


};


inline constexpr int trace_category_count = 39;
inline constexpr int trace_category_windowing = 5;
inline constexpr int trace_category_socket = 36;
inline constexpr int trace_category_prodevian = 38;


// Built when the system initializes (an earlier table is released first).
void create_trace_categories(::particle * pparticleOwner);

// Null once done; harmless when there is no table.
void destroy_trace_categories();

// Null before the system initializes and after it is gone.
::pointer_array < ::trace_category > * trace_categories();
