; platform::dos::Interrupt(number, registers) in line: INT with the
; structure's words (AX BX CX DX SI DI DS ES, then the flags) in the
; registers. A local structure loads only the words stored before the call
; and takes back only those read after it; one reached through a pointer
; goes in and comes back whole. After the INT, DS (when it was loaded) and
; ES are the stack's segment again and the direction flag is clear.
target datalayout = "e-m:e-p:16:16-i32:16-i64:16-f32:16-f64:16-a:8-n8:16-S16"
%Registers = type { i16, i16, i16, i16, i16, i16, i16, i16, i16 }
%Bytes = type { i8, i8 }
declare void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext, %Registers*)
declare void @llvm.lifetime.start.p0i8(i64 immarg, i8* nocapture)
declare void @llvm.lifetime.end.p0i8(i64 immarg, i8* nocapture)

; AH and DL stored: AX and DX go in, nothing else, no segment register. Only
; the carry is read: it is taken from the flags the INT leaves, before
; anything changes them, without pushing them; the status comes from AH.
; CHECK-LABEL: status:
; CHECK-NOT: mov {{bx|cx|si|di}}, {{.*}}
; CHECK-NOT: mov {{[de]s}}, {{.*}}
; CHECK: mov ax, 256
; CHECK-NEXT: int 19
; CHECK-NEXT: push ss
; CHECK-NEXT: pop es
; CHECK-NEXT: cld
; CHECK-NEXT: mov [[CARRY:[a-d]x|si|di]], 0
; CHECK-NEXT: adc [[CARRY]], 0
; CHECK-NOT: pushf
; CHECK-NOT: push ss
; CHECK: ret
define zeroext i8 @status(i8 zeroext %drive) {
  %r = alloca %Registers, align 2
  %raw = bitcast %Registers* %r to i8*
  call void @llvm.lifetime.start.p0i8(i64 18, i8* %raw)
  %bytes = bitcast %Registers* %r to %Bytes*
  %ah = getelementptr inbounds %Bytes, %Bytes* %bytes, i16 0, i32 1
  store i8 1, i8* %ah, align 1
  %dx = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 3
  %dl = bitcast i16* %dx to i8*
  store i8 %drive, i8* %dl, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 19, %Registers* %r)
  %flagsAt = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 8
  %flags = load i16, i16* %flagsAt, align 2
  %carry = and i16 %flags, 1
  %failed = icmp ne i16 %carry, 0
  %status = load i8, i8* %ah, align 1
  %result = select i1 %failed, i8 -1, i8 %status
  call void @llvm.lifetime.end.p0i8(i64 18, i8* %raw)
  ret i8 %result
}

; Nothing read after the call: no flags, no stores.
; CHECK-LABEL: write:
; CHECK: int 16
; CHECK-NEXT: push ss
; CHECK-NEXT: pop es
; CHECK-NEXT: cld
; CHECK-NOT: pushf
; CHECK: ret
define void @write(i16 %cx) {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 2336, i16* %ax, align 2
  %cxAt = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 2
  store i16 %cx, i16* %cxAt, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 16, %Registers* %r)
  ret void
}

; DS and ES stored: loaded last before the INT (ES, then DS); ES read back
; before either is restored, DS restored because it was loaded.
; CHECK-LABEL: segments:
; CHECK: mov es, {{[a-d]x|word \[bp\+[0-9]+\]}}
; CHECK-NEXT: mov ds, {{[a-d]x|word \[bp\+[0-9]+\]}}
; CHECK-NEXT: int 33
; CHECK-NEXT: mov [[OUT:[a-ds][xi]]], es
; CHECK-NEXT: push ss
; CHECK-NEXT: pop ds
; CHECK-NEXT: push ss
; CHECK-NEXT: pop es
; CHECK-NEXT: cld
define i16 @segments(i16 %segment, i16 %other) {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 9568, i16* %ax, align 2
  %ds = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 6
  store i16 %segment, i16* %ds, align 2
  %es = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 7
  store i16 %other, i16* %es, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 33, %Registers* %r)
  %back = load i16, i16* %es, align 2
  ret i16 %back
}

; Through a pointer: every word goes in (DS and ES by way of the frame,
; since the general registers are all taken) and all nine come back.
; CHECK-LABEL: through:
; CHECK-DAG: word [[[BASE:bx|si|di]]+8]
; CHECK-DAG: word [[[BASE]]+10]
; CHECK-DAG: word [[[BASE]]+12]
; CHECK-DAG: word [[[BASE]]+14]
; CHECK: mov es, word [bp-{{[0-9]+}}]
; CHECK-NEXT: mov ds, word [bp-{{[0-9]+}}]
; CHECK-NEXT: int 16
; CHECK-NEXT: pushf
; CHECK-NEXT: pop word [bp-{{[0-9]+}}]
; CHECK-NEXT: mov word [bp-{{[0-9]+}}], es
; CHECK-NEXT: mov word [bp-{{[0-9]+}}], ds
; CHECK-NEXT: push ss
; CHECK-NEXT: pop ds
; CHECK-NEXT: push ss
; CHECK-NEXT: pop es
; CHECK-NEXT: cld
; CHECK-DAG: mov word [[[OUT:bx|si|di]]], {{.*}}
; CHECK-DAG: mov word [[[OUT]]+8], {{.*}}
; CHECK-DAG: mov word [[[OUT]]+14], {{.*}}
; CHECK-DAG: mov word [[[OUT]]+16], {{.*}}
define void @through(%Registers* %r) {
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 16, %Registers* %r)
  ret void
}

; What an INT may change besides the words read back, as the BIOS and DOS
; document it, shows in the registers the function saves: DOS's listed
; functions keep SI and DI, the fixed-disk BIOS keeps SI but may hand back
; ES:DI, and an interrupt not listed, or DOS with AH not known, may change
; all six.
; CHECK-LABEL: dosWrite:
; CHECK-NOT: push {{si|di}}
; CHECK: int 33
; CHECK: ret
define void @dosWrite(i8 %character) {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 512, i16* %ax, align 2
  %dx = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 3
  %dl = bitcast i16* %dx to i8*
  store i8 %character, i8* %dl, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 33, %Registers* %r)
  ret void
}

; CHECK-LABEL: diskReset:
; CHECK-NOT: push si
; CHECK: push di
; CHECK-NOT: push si
; CHECK: int 19
; CHECK: ret
define void @diskReset() {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 0, i16* %ax, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 19, %Registers* %r)
  ret void
}

; CHECK-LABEL: notListed:
; CHECK: push si
; CHECK-NEXT: push di
; CHECK: int 22
define void @notListed() {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 0, i16* %ax, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 22, %Registers* %r)
  ret void
}

; CHECK-LABEL: dosAnyFunction:
; CHECK: push si
; CHECK-NEXT: push di
; CHECK: int 33
define void @dosAnyFunction(i16 %function) {
  %r = alloca %Registers, align 2
  %ax = getelementptr inbounds %Registers, %Registers* %r, i16 0, i32 0
  store i16 %function, i16* %ax, align 2
  call void @_ZN8platform3dos9InterruptEhRNS0_9RegistersE(i8 zeroext 33, %Registers* %r)
  ret void
}
