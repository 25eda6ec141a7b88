#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/pointer.h"
#include "veru/user/interaction/enum_display.h"


namespace user
{


   class activation_token;


   // The indexes of an element's layout states.
   enum enum_layout : int
   {

      // Requests land here.
      e_layout_sketch = 0,
      // Taken from sketch at the start of each layout pass.
      e_layout_lading = 1,
      e_layout_layout = 2,
      // Read by drawing and hit testing.
      e_layout_design = 3,
      // Follows the native window's configure notifications.
      e_layout_window = 4,
      e_layout_previous_design = 5,
      e_layout_last_normal = 6,
      e_layout_count = 7,

   };


   // A requested stacking place: a kind and a z value. Kinds 2 and 3 sort as one band, 6 and 7
   // as a higher one.
   class zorder
   {
   public:


      int m_iKind = 4;
      long long m_iZ = 0;
      // The native window that kinds -1 and 3 stack after.
      void * m_oswindow = nullptr;


      // The band key of the kind: 2 counts as 3 and 6 as 7.
      int sort_kind() const;
      // Kinds 0, 2 and 6 ask for no change of the stacking.
      bool asks_change() const;


   };


   // A requested activation: a kind and the token the request came with; a request raises the
   // recorded activation only when its kind is greater.
   class activation
   {
   public:


      int m_iKind = 0;
      ::pointer < ::user::activation_token > m_pactivationtoken;


      activation();
      explicit activation(int iKind, ::user::activation_token * pactivationtoken = nullptr);
      ~activation();
      activation(const activation & activation);
      activation & operator = (const activation & activation);


   };


   // One layout state of an element: origin (in the parent's coordinates), size, display,
   // appearance bits, change mark, z-order and activation requests.
   class layout_state
   {
   public:


      ::point_i32 m_point;
      ::size_i32 m_size;
      ::enum_display m_edisplay = ::e_display_none;
      unsigned int m_uAppearance = 0;
      bool m_bChanged = false;
      bool m_bChangedSet = false;
      ::user::zorder m_zorder;
      ::user::activation m_activation;


      // Every field; the activation token is shared.
      void assign(const layout_state & state);
      // The requests act once: the z-order kind falls back to its band's resting kind (6 for
      // 6 and 7, else 2) and the activation is dropped.
      void reset_transient();
      bool is_changed() const { return m_bChangedSet && m_bChanged; }
      void set_changed(bool bChanged) { m_bChanged = bChanged; m_bChangedSet = true; }

      ::rectangle_i32 rectangle() const;
      ::rectangle_i32 client_rectangle() const;


   };


   // The layout record of every element: seven layout states addressed by index.
   class interaction_layout
   {
   public:


      // The element sets 7 when it is made; only 6 makes place copy into the window state.
      int m_iMode = 0;
      ::user::layout_state m_statea[::user::e_layout_count];


      interaction_layout();
      virtual ~interaction_layout();


      // Sketch takes the point and size and design takes sketch; in mode 6 the window state
      // takes design too, with its requests consumed.
      virtual void place(const ::point_i32 & point, const ::size_i32 & size);


      ::user::layout_state & state(::user::enum_layout elayout) { return m_statea[elayout]; }

      ::user::layout_state & sketch() { return m_statea[::user::e_layout_sketch]; }
      ::user::layout_state & lading() { return m_statea[::user::e_layout_lading]; }
      ::user::layout_state & layout() { return m_statea[::user::e_layout_layout]; }
      ::user::layout_state & design() { return m_statea[::user::e_layout_design]; }
      ::user::layout_state & window() { return m_statea[::user::e_layout_window]; }


   };


} // namespace user
