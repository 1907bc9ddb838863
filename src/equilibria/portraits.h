#pragma once
// Equilibrium portraits of the mating groups: for one group and model, the paths of a
// fixed set of starting populations with the model's equilibrium points, drawn in a
// De Finetti triangle. Nothing is solved: the equilibrium points are circles at
// constant places.
//
// A driver sets its two single-precision variables to each start in turn and hands
// them to its path procedure, which iterates the group's recurrence on them (single
// precision carried from one generation to the next), stores every generation in
// equi_d and equi_h, draws its fixed circles and lines and then plots the path.
#include "assortative/assortative.h"
#include "assortative/mating.h"
#include "common/picture.h"
#include "equilibria/assort_equilibrium.h"

namespace zelkor::equilibria {

// What a portrait works on: the path arrays, the run state (read only: link_points
// for the plot; the last run and its model name stay as the run left them, for the
// saved file) and the picture of the equilibrium window of equi_count.
struct Portrait {
  AssortEquilibrium& equi;
  const assortative::Assortative& assort;
  Picture& picture;
};

using Driver = void (*)(Portrait&);
using PathProcedure = void (*)(Portrait&, float& d, float& h, int n);

// The driver of a group under a model; nullptr for no group.
Driver driver_for(int group, assortative::MatingModel model);

// Path procedures. n above 299 is cut to 299, the last generation the arrays hold.
void trace_forbidden1(Portrait& p, float& d, float& h, int n);
void trace_sterile1(Portrait& p, float& d, float& h, int n);
void trace_group2(Portrait& p, float& d, float& h, int n);
void trace_forbidden3(Portrait& p, float& d, float& h, int n);
void trace_sterile3(Portrait& p, float& d, float& h, int n);
void trace_group4(Portrait& p, float& d, float& h, int n);
void trace_forbidden5(Portrait& p, float& d, float& h, int n);
void trace_sterile5(Portrait& p, float& d, float& h, int n);
void trace_forbidden6(Portrait& p, float& d, float& h, int n);
void trace_sterile6(Portrait& p, float& d, float& h, int n);
void trace_forbidden7(Portrait& p, float& d, float& h, int n);
void trace_sterile7(Portrait& p, float& d, float& h, int n);
void trace_forbidden8(Portrait& p, float& d, float& h, int n);
void trace_sterile8(Portrait& p, float& d, float& h, int n);
void trace_forbidden9(Portrait& p, float& d, float& h, int n);
void trace_sterile9(Portrait& p, float& d, float& h, int n);
void trace_forbidden10(Portrait& p, float& d, float& h, int n);
void trace_sterile10(Portrait& p, float& d, float& h, int n);
void trace_forbidden11(Portrait& p, float& d, float& h, int n);
void trace_sterile11(Portrait& p, float& d, float& h, int n);
void trace_group12(Portrait& p, float& d, float& h, int n);
void trace_forbidden13(Portrait& p, float& d, float& h, int n);
void trace_sterile13(Portrait& p, float& d, float& h, int n);
void trace_forbidden14(Portrait& p, float& d, float& h, int n);
void trace_sterile14(Portrait& p, float& d, float& h, int n);

// Drivers.
void equilibrium_forbidden1(Portrait& p);
void equilibrium_sterile1(Portrait& p);
void equilibrium_forbidden2(Portrait& p);
void equilibrium_sterile2(Portrait& p);
void equilibrium_forbidden3(Portrait& p);
void equilibrium_sterile3(Portrait& p);
void equilibrium_group4(Portrait& p);
void equilibrium_forbidden5(Portrait& p);
void equilibrium_sterile5(Portrait& p);
void equilibrium_forbidden6(Portrait& p);
void equilibrium_sterile6(Portrait& p);
void equilibrium_forbidden7(Portrait& p);
void equilibrium_sterile7(Portrait& p);
void equilibrium_forbidden8(Portrait& p);
void equilibrium_sterile8(Portrait& p);
void equilibrium_forbidden9(Portrait& p);
void equilibrium_sterile9(Portrait& p);
void equilibrium_forbidden10(Portrait& p);
void equilibrium_sterile10(Portrait& p);
void equilibrium_forbidden11(Portrait& p);
void equilibrium_sterile11(Portrait& p);
void equilibrium_group12(Portrait& p);
void equilibrium_forbidden13(Portrait& p);
void equilibrium_sterile13(Portrait& p);
void equilibrium_forbidden14(Portrait& p);
void equilibrium_sterile14(Portrait& p);

}  // namespace zelkor::equilibria
