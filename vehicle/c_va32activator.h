// The country switch of the mileage unit extension and of the new-price
// mileage factor: active exactly in installations of country "PL ".
#pragma once

class c_Activator {
 public:
  virtual ~c_Activator() = default;
  virtual bool IsActive() const = 0;
};

class c_VA32Activator : public c_Activator {
 public:
  bool IsActive() const override;
};

// The program's one switch.
const c_VA32Activator& kxg_VA32Activator();
